/*
 * Sends each log line to the registered sinks, or to a terminal sink when there are none. The Log
 * functions share one state and one mutex, which stays held while the sinks write. Lines therefore
 * reach the sinks one at a time, and a sink must not call Log from its own write, as the mutex is
 * not recursive. The capture sink locks for itself because its lines are also read from outside
 * Log.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    TerminalLogSink fallback;
};

// Built on first use, so logging works even during another file's static initialisation.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info]";
        case LogLevel::Error:
            return "[error]";
        case LogLevel::Result:
            return "[result]";
    }
    return "[info]";
}

}  // namespace

void TerminalLogSink::write(const LogLine& line) {
    if (quiet_ && line.level == LogLevel::Info) return;
    // Keeping results alone on stdout lets a caller redirect them without the log lines.
    std::FILE* out = line.level == LogLevel::Result ? stdout : stderr;
    std::fprintf(out, "%s\n", line.text.c_str());
    std::fflush(out);
}

// Append mode keeps what the file already holds. A failed open leaves file_ null, and write then
// drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%s %s\n", levelTag(line.level), line.text.c_str());
    std::fflush(file_);
}

void CaptureLogSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy, which stays valid while other threads go on logging.
std::vector<LogLine> CaptureLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureLogSink::contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a text found twice in one line adds one.
int CaptureLogSink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void CaptureLogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
void Log::result(std::string_view text) { write(LogLevel::Result, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // The text is copied before the lock is taken, which keeps the locked section short.
    LogLine line{level, std::string(text)};
    std::lock_guard lock(s.mutex);
    if (s.sinks.empty()) {
        s.fallback.write(line);
        return;
    }
    for (auto& sink : s.sinks) sink->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Drops every entry for this sink, so one added twice goes in a single call; an unknown sink
    // changes nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::clearSinks() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
}

}  // namespace platform
