/*
 * Formats each message into one tagged line, writes it to stderr and the log file, then hands the
 * bare message to the registered sinks. All settings live in one shared state guarded by two
 * mutexes, one for the outputs and one for the sink list. The two are not held together, and sinks
 * run with neither held, so a sink may log or change the sink list without deadlocking.
 */
#include "engine/log/Log.h"

#include "engine/io/FileSystem.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    std::mutex outputMutex; // keeps lines whole on stderr and in the file
    // Guards sinks and nextToken.
    std::mutex sinkMutex;
    bool stderrEnabled = true;
    std::FILE* file = nullptr;
    int nextToken = 1;
    // Sinks are held by shared_ptr so a write in flight on another thread keeps its copy alive
    // while the sink is being removed.
    std::vector<std::pair<int, std::shared_ptr<const Log::Sink>>> sinks;
};

// Never destroyed: static destructors elsewhere may still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// Per thread, so a sink running on one thread does not keep messages of other threads from the
// sinks.
thread_local bool insideSink = false;

} // namespace

const char* Log::SeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Info:
        return "info";
    case LogSeverity::Warning:
        return "warning";
    case LogSeverity::Error:
        return "error";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

void Log::Write(LogSeverity severity, std::string_view message) {
    LogState& s = State();
    std::string line;
    // The longest tag, "[warning] ", takes 10 characters and the newline one more, so 12 extra
    // avoids a second allocation.
    line.reserve(message.size() + 12);
    line += '[';
    line += SeverityName(severity);
    line += "] ";
    line += message;
    line += '\n';
    {
        std::lock_guard lock(s.outputMutex);
        if (s.stderrEnabled) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        if (s.file != nullptr) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            std::fflush(s.file);
        }
    }

    // Comes after the output block, so a line logged by a sink still reaches stderr and the file.
    if (insideSink) return;
    // Copying the pointers under the lock lets the calls below run unlocked.
    std::vector<std::shared_ptr<const Sink>> snapshot;
    {
        std::lock_guard lock(s.sinkMutex);
        snapshot.reserve(s.sinks.size());
        for (const auto& entry : s.sinks)
            snapshot.push_back(entry.second);
    }
    if (snapshot.empty()) return;
    const std::string text(message);
    insideSink = true;
    for (const auto& sink : snapshot) {
        try {
            (*sink)(severity, text);
        } catch (...) {
            // A faulty sink must not take the caller down with it.
        }
    }
    // Reached even when a sink throws, because the loop catches everything; otherwise this thread
    // would stop feeding sinks.
    insideSink = false;
}

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // Doubling the backslash keeps a literal "\n" in the text distinct from an escaped line
        // break.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().outputMutex);
    State().stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
    std::lock_guard lock(State().outputMutex);
    return State().stderrEnabled;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code is not examined: if the directory is missing, the open below fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    FileSystem::AppendOpen opened = FileSystem::OpenForAppend(path);
    // On success the stream owns the descriptor, and fclose releases both.
    std::FILE* file = opened.fd >= 0 ? ::fdopen(opened.fd, "a") : nullptr;
    if (file == nullptr) {
        if (opened.fd >= 0) ::close(opened.fd);
        const std::string why = opened.ok() ? std::strerror(errno) : opened.error;
        // Must run before outputMutex is taken, since Write locks that same non-recursive mutex.
        Warning("Cannot open the log file " + path.string() + ": " + why +
                (opened.refused ? "; no log file is written in this run" : ""));
        return false;
    }
    std::lock_guard lock(State().outputMutex);
    // The old file is closed only once the new one is open, so a failed call leaves it in use.
    if (State().file != nullptr) std::fclose(State().file);
    State().file = file;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().outputMutex);
    if (State().file != nullptr) std::fclose(State().file);
    // Write tests this pointer, so it must not keep the closed stream.
    State().file = nullptr;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    // Tokens count up from 1 and are not handed out again after removal.
    const int token = s.nextToken++;
    s.sinks.emplace_back(token, std::make_shared<const Sink>(std::move(sink)));
    return token;
}

// An unknown token is ignored. A write that already took its snapshot may still call the sink
// after this returns.
void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    std::erase_if(s.sinks, [token](const auto& entry) { return entry.first == token; });
}

} // namespace Engine
