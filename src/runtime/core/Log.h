#pragma once
// The trace sink: one line per event worth knowing (a GameEvent handled, a screen shown, a store
// flushed, a sound played ...), prefixed with the frame number. Never shown to the player.
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

class Log {
  public:
    // Writes "<frame> <category> <text>" to the log file (if one is open) and to any test sink.
    static void line(const std::string& category, const std::string& text);
    // A problem during play: logged and also written to stderr. Nothing throws out of a frame.
    static void warn(const std::string& text);
    // Like warn, but only the first time `key` is seen.
    static void warnOnce(const std::string& key, const std::string& text);
    // Forgets which keys warnOnce has seen (tests run several games in one process).
    static void resetOnce();
    static void openFile(const std::string& path); // throws std::runtime_error if it cannot be opened
    static void close();
    // True once a line could not be written to the log file (a full disk); stderr was told then.
    static bool fileFailed();
    // Tests capture lines here; pass nullptr to stop.
    using Sink = std::function<void(const std::string& line)>;
    static void setSink(Sink s);
    // Where frame numbers come from (the stage sets it).
    static void setFrameSource(std::function<uint64_t()> f);
    static void setQuietStderr(bool q); // tests silence warnings on stderr
};

} // namespace rt
