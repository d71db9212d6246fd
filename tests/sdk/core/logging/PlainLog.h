#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"

namespace SdkCoreTests {

// While alive, Velmora::Log runs with no loader at all: only its built-in engine output, which
// accepts everything, so the service core's lines land in a Testkit::LogCapture.
class PlainLog {
public:
    PlainLog() {
        Velmora::Utility::ReflectionUtility::SetRegistry(&empty_);
        Velmora::Log::ResetForTests();
    }
    ~PlainLog() {
        Velmora::Log::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    }
    PlainLog(const PlainLog&) = delete;
    PlainLog& operator=(const PlainLog&) = delete;

private:
    Engine::TypeRegistry empty_;
};

} // namespace SdkCoreTests
