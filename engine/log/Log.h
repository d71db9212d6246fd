#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogSeverity { Info, Warning, Error };

// The engine log. Every line goes to stderr (unless switched off), to the log file once one is open,
// and to every registered sink. Any thread may log.
class Log {
public:
    using Sink = std::function<void(LogSeverity, const std::string&)>;

    static void Info(std::string_view message) { Write(LogSeverity::Info, message); }
    static void Warning(std::string_view message) { Write(LogSeverity::Warning, message); }
    static void Error(std::string_view message) { Write(LogSeverity::Error, message); }
    static void Write(LogSeverity severity, std::string_view message);

    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    // Appends to the file from now on (replacing a file opened before); creates missing parent
    // directories. False when the file cannot be opened: logging goes on as before.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // Sinks receive the bare message; an exception thrown by a sink is swallowed. A sink that logs
    // from inside its own call does not reach the sinks again (no recursion).
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Outside text made safe for one log line: backslash, line breaks and other control characters
    // are written as escapes (\\, \n, \r, \xNN), so the text cannot begin a line of its own.
    static std::string Escape(std::string_view text);

    // "info", "warning", "error".
    static const char* SeverityName(LogSeverity severity);
};

} // namespace Engine
