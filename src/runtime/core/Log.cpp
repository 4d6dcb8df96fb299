/*
 * Builds one text line per event and hands it to a log file and an optional sink, with warnings
 * copied to stderr. The static methods share one LogState behind a mutex; warnOnce goes through
 * warn, and warn through line. The mutex is not recursive, so calls from one of these methods to
 * another, and calls to the callbacks, are made with it released.
 */
#include "runtime/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <set>
#include <stdexcept>

namespace rt {

namespace {
struct LogState {
    std::FILE* file = nullptr;
    std::string fileName;
    bool fileFailed = false;
    Log::Sink sink;
    std::function<uint64_t()> frame;
    bool quiet = false;
    std::set<std::string> onceKeys;
    std::mutex mutex; // the audio callback may log from its own thread
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::line(const std::string& category, const std::string& text) {
    auto& s = state();
    // Copies, so that another thread may replace the callbacks while these run. With no frame
    // source the number is 0, as in "0 warn text".
    std::function<uint64_t()> frame;
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        frame = s.frame;
        sink = s.sink;
    }
    std::string out = std::to_string(frame ? frame() : 0) + " " + category + " " + text;
    std::string lost;
    {
        std::lock_guard lock(s.mutex);
        if (s.file && !s.fileFailed) {
            // The newline is for the file alone and comes off again before the sink gets the line.
            // Flushing every line makes a full disk show at the line it hits rather than at close.
            out += '\n';
            bool ok = std::fwrite(out.data(), 1, out.size(), s.file) == out.size();
            ok = std::fflush(s.file) == 0 && ok;
            const int err = errno;
            out.pop_back();
            if (!ok) {
                // Said once, on stderr: the log itself is what failed. Later lines are not tried.
                s.fileFailed = true;
                lost = "marksman: the log file " + s.fileName + " cannot be written (" + std::strerror(err) +
                       "); the run goes on without it";
            }
        }
    }
    if (!lost.empty()) std::cerr << lost << std::endl;
    // Outside the lock: a test sink may log again.
    if (sink) sink(out);
}

void Log::warn(const std::string& text) {
    line("warn", text);
    auto& s = state();
    bool quiet;
    {
        std::lock_guard lock(s.mutex);
        quiet = s.quiet;
    }
    if (!quiet) std::cerr << "warning: " << text << std::endl;
}

void Log::warnOnce(const std::string& key, const std::string& text) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // The insert tests and records the key in one step under the lock, so of two threads with
        // the same key only one goes on to warn. A key counts as seen even while stderr is quiet.
        if (!s.onceKeys.insert(key).second) return;
    }
    warn(text);
}

void Log::resetOnce() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.onceKeys.clear();
}

void Log::openFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.fileName = path;
    s.fileFailed = false;
    // Mode "w" empties a file that is already there. On failure s.file is left null, so later
    // lines still reach the sink.
    s.file = std::fopen(path.c_str(), "we");
    if (!s.file) throw std::runtime_error("cannot open log file: " + path + ": " + std::strerror(errno));
}

bool Log::fileFailed() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.fileFailed;
}

void Log::close() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Closing can fail too, when buffered data is written out. The flag stays set until the next
    // openFile, and stderr is not told twice.
    if (s.file && std::fclose(s.file) != 0 && !s.fileFailed) {
        s.fileFailed = true;
        std::cerr << "marksman: the log file " << s.fileName << " cannot be written (" << std::strerror(errno)
                  << ")" << std::endl;
    }
    s.file = nullptr;
}

void Log::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::setFrameSource(std::function<uint64_t()> f) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.frame = std::move(f);
}

void Log::setQuietStderr(bool q) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = q;
}

} // namespace rt
