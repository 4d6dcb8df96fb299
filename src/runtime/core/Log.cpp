#include "runtime/core/Log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <stdexcept>

namespace rt {

namespace {
struct LogState {
    std::ofstream file;
    Log::Sink sink;
    std::function<uint64_t()> frame;
    bool quiet = false;
    std::set<std::string> onceKeys;
    std::mutex mutex; // the audio callback may log from its own thread
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::line(const std::string& category, const std::string& text) {
    auto& s = state();
    std::function<uint64_t()> frame;
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        frame = s.frame;
        sink = s.sink;
    }
    std::string out = std::to_string(frame ? frame() : 0) + " " + category + " " + text;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file << out << '\n' << std::flush;
    }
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
    s.file.close();
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (!s.file.is_open()) throw std::runtime_error("cannot open log file: " + path);
}

void Log::close() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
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
