#pragma once
// What the save, cutscene, map, money and free-cash handlers need of the document class: its screen
// placement and set-up calls, and a way to hang their handlers on it.
#include "shell/Main.h"

#include <functional>
#include <set>
#include <string>

class ShellAccess {
  public:
    using Handler = std::function<void(Main&, rt::TreeEvent&)>;
    // A handler for one request type on Main, logged like Main's own, and living as long as Main.
    static void route(Main& m, const std::string& type, Handler fn);
    // Every type routed through here so far.
    static const std::set<std::string>& routedTypes();
    static Main::Node showScreen(Main& m, const std::string& className) { return m.showScreen(className); }
    static void closeScreen(Main& m, Main::Node& field) { m.closeScreen(field); }
    static void insert(Main& m, const Main::Node& node) { m.insertByDepthRule(node); }
    static void call(Main& m, const Main::Node& screen, const std::string& className, const std::string& op,
                     int arg = 0) {
        m.call(screen, className, op, arg);
    }
    static GameLogic* host(Main& m, const char* request) { return m.host(request); }
};
