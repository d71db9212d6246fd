#pragma once

#include "sdk/core/logging/ILoggerOutput.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Velmora::FilteredLogger::Config {

// The output class a configuration names: its full name and how to make an instance. Both are empty
// when no output class of that name exists.
struct OutputClass {
    std::string fullName;
    std::function<std::shared_ptr<Output::ILoggerOutput>()> create;

    explicit operator bool() const { return !fullName.empty() && static_cast<bool>(create); }

    template <class T> static OutputClass Of(std::string fullName) {
        return {std::move(fullName),
                [] { return std::shared_ptr<Output::ILoggerOutput>(std::make_shared<T>()); }};
    }
    // A registered class (full or former name) that is a creatable output.
    static OutputClass FromName(std::string_view name);
};

} // namespace Velmora::FilteredLogger::Config
