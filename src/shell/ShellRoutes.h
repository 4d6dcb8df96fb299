#pragma once
// Hangs the handlers of saves, cutscenes and title cards, maps, betting money and free cash on Main.
class Main;

class ShellRoutes {
  public:
    static void install(Main& m);
};
