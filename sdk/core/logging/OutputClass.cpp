#include "sdk/core/logging/OutputClass.h"

#include "sdk/core/locator/ReflectionUtility.h"

namespace Velmora::FilteredLogger::Config {

OutputClass OutputClass::FromName(std::string_view name) {
    using Utility::ReflectionUtility;
    const Engine::ClassInfo* cls = ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (!cls || !cls->canCreate() ||
        !ReflectionUtility::Registry().IsAssignable(*cls, std::type_index(typeid(Output::ILoggerOutput))))
        return {};
    return {cls->fullName(),
            [cls] { return Utility::ReflectionUtility::CreateInstance<Output::ILoggerOutput>(cls); }};
}

} // namespace Velmora::FilteredLogger::Config
