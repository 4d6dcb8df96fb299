#pragma once
// Held keys by name ("A", "LEFT", "UP", " ", "ENTER", "SHIFT", ...) and keys pressed during this frame.
#include <set>
#include <string>

namespace rt {

class KeyInput {
public:
    bool isDown(const std::string& name) const { return down_.count(name) > 0; }
    // Went down since the start of this frame's input delivery.
    bool pressedThisFrame(const std::string& name) const { return pressed_.count(name) > 0; }
    void press(const std::string& name);
    void release(const std::string& name);
    void beginFrame() { pressed_.clear(); }
    void releaseAll() { down_.clear(); }

    // Names and codes as the game uses them: 13 ENTER, 16 SHIFT, 17 CONTROL, 32 " ", 37 LEFT, 38 UP,
    // 39 RIGHT, 40 DOWN, 65..90 "A".."Z", 48..57 "0".."9". Unknown: "" / 0.
    static std::string nameOfCode(int code);
    static int codeOfName(const std::string& name);

private:
    std::set<std::string> down_, pressed_;
};

} // namespace rt
