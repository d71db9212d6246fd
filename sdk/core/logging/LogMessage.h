#pragma once

#include "sdk/core/logging/MessageArgs.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora::FilteredLogger {

// A message as the logger receives it: a text, a builder run only for outputs that accept the
// message, or a deferred format. It refers to the caller's data and lives for one call.
class LogMessage {
public:
    static LogMessage Text(std::string_view text) {
        LogMessage m;
        m.text_ = text;
        return m;
    }
    template <class F> static LogMessage Builder(const F& builder) {
        static_assert(std::is_invocable_v<const F&>, "a message builder takes no arguments");
        LogMessage m;
        m.kind_ = Kind::Builder;
        m.object_ = &builder;
        m.build_ = [](const void* p) { return std::string((*static_cast<const F*>(p))()); };
        return m;
    }
    static LogMessage Deferred(const MessageArgs& args) {
        LogMessage m;
        m.kind_ = Kind::Deferred;
        m.object_ = &args;
        return m;
    }

    // Calls use(text); a builder or a format is evaluated anew on each call.
    template <class Use> void With(Use&& use) const {
        switch (kind_) {
        case Kind::Text:
            use(text_);
            return;
        case Kind::Builder: {
            const std::string text = build_(object_);
            use(std::string_view(text));
            return;
        }
        case Kind::Deferred: {
            const std::string text = static_cast<const MessageArgs*>(object_)->GetMessage();
            use(std::string_view(text));
            return;
        }
        }
    }
    std::string ToString() const {
        std::string out;
        With([&](std::string_view text) { out.assign(text); });
        return out;
    }

private:
    enum class Kind { Text, Builder, Deferred };
    LogMessage() = default;
    Kind kind_ = Kind::Text;
    std::string_view text_;
    const void* object_ = nullptr;
    std::string (*build_)(const void*) = nullptr;
};

} // namespace Velmora::FilteredLogger
