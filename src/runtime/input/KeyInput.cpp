/*
 * Keeps the held keys and the keys pressed this frame as two sets of names, and translates between
 * names and key codes. A release leaves the pressed set alone, so a key that goes down and up
 * within one frame still counts as pressed in it.
 */
#include "runtime/input/KeyInput.h"

namespace rt {

void KeyInput::press(const std::string& name) {
    if (name.empty()) return;
    // Auto-repeat of a held key is not a new press.
    if (down_.insert(name).second) pressed_.insert(name);
}

void KeyInput::release(const std::string& name) {
    down_.erase(name);
}

namespace {
struct Named {
    int code;
    const char* name;
};
constexpr Named kNamed[] = {{8, "BACKSPACE"}, {9, "TAB"},     {13, "ENTER"}, {16, "SHIFT"},
                            {17, "CONTROL"},  {27, "ESCAPE"}, {32, " "},     {37, "LEFT"},
                            {38, "UP"},       {39, "RIGHT"},  {40, "DOWN"},  {46, "DELETE"}};
} // namespace

std::string KeyInput::nameOfCode(int code) {
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    if (code >= 48 && code <= 57) return std::string(1, static_cast<char>(code));
    for (auto& n : kNamed)
        if (n.code == code) return n.name;
    return "";
}

int KeyInput::codeOfName(const std::string& name) {
    // Letters match in either case: "a" becomes 'A', 65. A space is neither letter nor digit and
    // falls through to the table, which gives 32.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    for (auto& n : kNamed)
        if (name == n.name) return n.code;
    return 0;
}

} // namespace rt
