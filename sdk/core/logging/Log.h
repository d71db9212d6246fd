/*
 * Turns log calls into a LogMessage at compile time and passes them to Write, the single exit from
 * the templates. Plain forms go through Dispatch, which chooses between text, builder and streamed
 * value. Format forms go through DispatchFormat, which packs the arguments into a MessageArgs, or
 * through DispatchArray, which takes a ready span. A LogMessage only refers to the caller's data
 * or to locals of these templates, so Write has to be finished with it, or have copied its text,
 * before it returns.
 */
#pragma once

#include "sdk/core/logging/LogMessage.h"
#include "sdk/core/logging/MessageArgs.h"
#include "sdk/core/logging/Severity.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Object;
}

namespace Velmora {

namespace FilteredLogger {
// Declared only, so that logging code need not include Logger.h; calling a member on the result of
// Logger() does need it.
class Logger;
namespace Config {
class ILoggerOutputConfig;
}
} // namespace FilteredLogger

// The service core's one logging facade. Every call hands its message to the one filtering logger,
// made on first use; the caller's namespace, class and method give the message's categories.
//
// A message is a text, a builder (a callable returning text, run only for outputs that accept the
// message) or any other value written with operator<<. The Format forms format only for outputs that
// accept the message.
class Log {
public:
    using Severity = FilteredLogger::Severity;
    using ConfigPtr = std::shared_ptr<FilteredLogger::Config::ILoggerOutputConfig>;

    using FormatArgList = std::span<const FilteredLogger::FormatArg>;
    // Removes a format form from overload resolution unless each argument can become a FormatArg.
    // An empty pack gives true, so InfoFormat("done") is accepted.
    template <class... A>
    static constexpr bool FormatArgs = (std::is_constructible_v<FilteredLogger::FormatArg, const A&> && ...);

    // A format text that remembers where it was written, for the caller's categories.
    struct FormatText {
        // A view, not a copy: the text must last until the log call returns. A literal does, and
        // so does a temporary string made in the same expression.
        std::string_view text;
        // Kept with the text because the variadic forms have no place for it: a parameter pack
        // that is not last is not deduced, so a defaulted location could not follow args.
        std::source_location caller;
        // Being a template, this takes a literal in one implicit conversion. A std::string_view
        // parameter would need two user-defined conversions in a row, which C++ does not allow.
        // The default argument is evaluated where the conversion takes place, so it names the line
        // of the logging call.
        template <class S>
        requires std::is_convertible_v<const S&, std::string_view>
        FormatText(const S& s, std::source_location where = std::source_location::current())
            : text(s), caller(where) {}
    };

// clang-format off
// The message forms and the sixteen format forms of one severity.
#define VELMORA_LOG_FAMILY(Name, Sev)                                                                         \
    template <class M>                                                                                        \
    static void Name(const M& message, std::source_location caller = std::source_location::current()) {       \
        Dispatch(Sev, message, 0, nullptr, false, caller);                                                    \
    }                                                                                                         \
    template <class M>                                                                                        \
    static void Name(const M& message, uint32_t priority,                                                     \
                     std::source_location caller = std::source_location::current()) {                         \
        Dispatch(Sev, message, priority, nullptr, false, caller);                                             \
    }                                                                                                         \
    template <class M>                                                                                        \
    static void Name(const M& message, const Engine::Object* context,                                         \
                     std::source_location caller = std::source_location::current()) {                         \
        Dispatch(Sev, message, 0, context, true, caller);                                                     \
    }                                                                                                         \
    template <class M>                                                                                        \
    static void Name(const M& message, uint32_t priority, const Engine::Object* context,                      \
                     std::source_location caller = std::source_location::current()) {                         \
        Dispatch(Sev, message, priority, context, true, caller);                                              \
    }                                                                                                         \
    template <class... A> requires(FormatArgs<A...>)                                                          \
    static void Name##Format(FormatText format, const A&... args) {                                           \
        DispatchFormat(Sev, 0, nullptr, false, format, args...);                                              \
    }                                                                                                         \
    template <class... A> requires(FormatArgs<A...>)                                                          \
    static void Name##Format(uint32_t priority, FormatText format, const A&... args) {                        \
        DispatchFormat(Sev, priority, nullptr, false, format, args...);                                       \
    }                                                                                                         \
    template <class... A> requires(FormatArgs<A...>)                                                          \
    static void Name##Format(const Engine::Object* context, FormatText format, const A&... args) {            \
        DispatchFormat(Sev, 0, context, true, format, args...);                                               \
    }                                                                                                         \
    template <class... A> requires(FormatArgs<A...>)                                                          \
    static void Name##Format(uint32_t priority, const Engine::Object* context, FormatText format,             \
                             const A&... args) {                                                              \
        DispatchFormat(Sev, priority, context, true, format, args...);                                        \
    }                                                                                                         \
    static void Name##Format(FormatText format, FormatArgList args) {                                         \
        DispatchArray(Sev, 0, nullptr, false, format, args);                                                  \
    }                                                                                                         \
    static void Name##Format(uint32_t priority, FormatText format, FormatArgList args) {                      \
        DispatchArray(Sev, priority, nullptr, false, format, args);                                           \
    }                                                                                                         \
    static void Name##Format(const Engine::Object* context, FormatText format, FormatArgList args) {          \
        DispatchArray(Sev, 0, context, true, format, args);                                                   \
    }                                                                                                         \
    static void Name##Format(uint32_t priority, const Engine::Object* context, FormatText format,             \
                             FormatArgList args) {                                                            \
        DispatchArray(Sev, priority, context, true, format, args);                                            \
    }

    // Expands to the Info and InfoFormat overloads, chosen by the argument types: Info(x, 5u) sets
    // priority 5 and no context, Info(x, object) sets the context and priority 0, Info(x, 5u,
    // object) sets both. Write a zero priority as 0u, since plain 0 converts equally well to the
    // context pointer and makes the call ambiguous. When a FormatArgList is passed, the array form
    // wins over an equally good template because it is not one.
    VELMORA_LOG_FAMILY(Info, Severity::Info)
    VELMORA_LOG_FAMILY(Warning, Severity::Warning)
    VELMORA_LOG_FAMILY(Error, Severity::Error)
#undef VELMORA_LOG_FAMILY
    // clang-format on

    // The one logger, made on first use.
    static FilteredLogger::Logger& Logger();
    // True while the logger is being built; messages meanwhile go to the engine's log unfiltered.
    static bool IsConstructing();
    static bool IsCreated() {
        return !IsConstructing();
    }

    // False as well on the thread that is building the logger, where there is none to ask.
    // Elsewhere the first call builds it.
    static bool AutogenerateCategories();
    // Has no effect on the thread that is building the logger. The value goes to the current
    // logger only; the facade does not carry it over to one built after ResetForTests.
    static void SetAutogenerateCategories(bool value);
    // Like RemoveConfig, this is dropped on the thread that is building the logger; on other
    // threads it builds a missing logger first.
    static void AddConfig(const ConfigPtr& config);
    static void RemoveConfig(const ConfigPtr& config);

    // Same as the next form with priority 0. Asking can itself build the logger. The caller's
    // location matters here as it does for a message, so a helper that asks for someone else
    // should pass that location on.
    static bool CanDisplayLog(Severity severity,
                              std::source_location caller = std::source_location::current());
    static bool CanDisplayLog(uint32_t priority, Severity severity,
                              std::source_location caller = std::source_location::current());
    static bool CanDisplayLog(const ConfigPtr& config, Severity severity,
                              std::source_location caller = std::source_location::current());
    static bool CanDisplayLog(const ConfigPtr& config, uint32_t priority, Severity severity,
                              std::source_location caller = std::source_location::current());

    // Builds a new logger on the next use (with the type registry in force then). The old one is
    // kept alive, since another thread may still be writing through it.
    static void ResetForTests();

    // While one is alive on a thread and no logger exists yet, that thread's lines wait and are
    // written when the outermost hold ends. Code that the logger's own set-up runs (the first load of
    // the configuration) uses it, so that a line it logs does not build the logger half way. Held
    // lines lose their context object.
    class HoldLines {
    public:
        // Holds are counted per thread, so a hold must end on the thread that began it.
        HoldLines();
        // Ending the outermost hold can build the logger, because the held lines then go through
        // Write. If that throws, the line goes to the engine log instead and the exception stays
        // inside.
        ~HoldLines();
        // A copy would lower the count a second time for a single raise and release the lines too
        // early.
        HoldLines(const HoldLines&) = delete;
        HoldLines& operator=(const HoldLines&) = delete;
    };

private:
    // hasContext records which kind of form was called, not whether the pointer is set: a null
    // context passed explicitly still selects the logger's context overload.
    static void Write(Severity severity, const FilteredLogger::LogMessage& message, uint32_t priority,
                      const Engine::Object* context, bool hasContext, std::source_location caller);

    template <class M>
    static void Dispatch(Severity severity, const M& message, uint32_t priority,
                         const Engine::Object* context, bool hasContext, std::source_location caller) {
        using FilteredLogger::LogMessage;
        // Text is tested first, so a type that both converts to text and can be called is logged
        // as text. Braces mean nothing on this path: Info("{0}") logs those three characters.
        if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            Write(severity, LogMessage::Text(std::string_view(message)), priority, context, hasContext,
                  caller);
        } else if constexpr (std::is_invocable_v<const M&>) {
            // The builder may run not at all or several times, as each With call evaluates it
            // anew, so nothing should depend on its side effects. It is called through a const
            // reference; a mutable lambda therefore does not qualify and falls to the branch
            // below.
            Write(severity, LogMessage::Builder(message), priority, context, hasContext, caller);
        } else {
            // Info(42) becomes the format {0} with 42 in the first argument field and a count of
            // 1, so the message text is not put together until GetMessage runs. The local args
            // lives long enough because Write is done with it on return.
            FilteredLogger::MessageArgs args{"{0}", FilteredLogger::FormatArg(message), {}, {}, 1, {}};
            Write(severity, LogMessage::Deferred(args), priority, context, hasContext, caller);
        }
    }

    // Packs the arguments by their number: none, one to three in fixed fields, or more in an
    // array. The number is known at compile time, so a given call compiles just one of the
    // branches.
    template <class... A>
    static void DispatchFormat(Severity severity, uint32_t priority, const Engine::Object* context,
                               bool hasContext, const FormatText& format, const A&... args) {
        using FilteredLogger::FormatArg;
        FilteredLogger::MessageArgs packed;
        packed.format = format.text;
        constexpr size_t count = sizeof...(A);
        // Handled apart because an array of zero FormatArg values is not valid C++. argsCount
        // keeps its default.
        if constexpr (count == 0) {
            Write(severity, FilteredLogger::LogMessage::Deferred(packed), priority, context, hasContext,
                  format.caller);
        } else if constexpr (count <= 3) {
            // InfoFormat("{0} of {1}", 3, 7) has a count of 2: arg1 holds 3, arg2 holds 7, arg3
            // keeps its default and argsCount becomes 2.
            const FormatArg list[] = {FormatArg(args)...};
            packed.arg1 = list[0];
            // These tests must be resolved at compile time and match the count, or a shorter list
            // would be read past its end.
            if constexpr (count > 1) packed.arg2 = list[1];
            if constexpr (count > 2) packed.arg3 = list[2];
            packed.argsCount = static_cast<int16_t>(count);
            Write(severity, FilteredLogger::LogMessage::Deferred(packed), priority, context, hasContext,
                  format.caller);
        } else {
            // Four or more arguments do not fit the fixed fields. With five, list holds all five,
            // parameters is set from it, and argsCount carries the UseParameters mark instead of
            // 5. The array must stay in this scope, beside packed, so that it outlives the Write
            // call.
            const std::array<FormatArg, count> list{FormatArg(args)...};
            packed.parameters = list;
            packed.argsCount = FilteredLogger::MessageArgs::UseParameters;
            Write(severity, FilteredLogger::LogMessage::Deferred(packed), priority, context, hasContext,
                  format.caller);
        }
    }

    // Always goes through parameters, even for short lists: a span of two elements gets the
    // UseParameters mark too, not a count of 2. The elements stay the caller's and must last until
    // the call returns.
    static void DispatchArray(Severity severity, uint32_t priority, const Engine::Object* context,
                              bool hasContext, const FormatText& format,
                              std::span<const FilteredLogger::FormatArg> args) {
        FilteredLogger::MessageArgs packed;
        packed.format = format.text;
        packed.parameters = args;
        packed.argsCount = FilteredLogger::MessageArgs::UseParameters;
        Write(severity, FilteredLogger::LogMessage::Deferred(packed), priority, context, hasContext,
              format.caller);
    }
};

} // namespace Velmora
