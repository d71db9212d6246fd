#pragma once

#include "platform/native/JValue.h"

#include <string>
#include <string_view>

namespace Platform::Native {

// A handle of a platform class named by its class path, resolved in the current registry. Making a
// handle of a class that is not installed raises ClassNotFoundException; so does a call after the
// class was uninstalled. Every call is journaled.
class JClass {
public:
    explicit JClass(std::string classPath);

    const std::string& classPath() const { return classPath_; }

    JValue CallStatic(std::string_view method, const JArgs& args = {}) const;
    JValue GetStatic(std::string_view field) const;
    void SetStatic(std::string_view field, const JValue& value) const;
    // Further calls through this handle raise IllegalStateException.
    void Release();
    bool released() const { return released_; }

private:
    void CheckUsable() const;

    std::string classPath_;
    bool released_ = false;
};

} // namespace Platform::Native
