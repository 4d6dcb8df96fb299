#pragma once
// Chapter mission 1: a killer holds a woman as his shield. The first shot decides: his head wins; hers,
// where the two heads overlap too, or a miss loses.
#include "levels/mission/SniperMission.h"

class Level30 : public SniperMission {
  public:
    static constexpr double kResultDelay = 3;
    // The killer's acts: the shot through both heads, his head alone, a miss.
    static constexpr const char* kBoth = "both";
    static constexpr const char* kKiller = "killer";
    static constexpr const char* kMiss = "miss";

    explicit Level30(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> man{this, "animManL30", rt::Labels{kBoth, kKiller, kMiss}};
        rt::Need<rt::DisplayNode> killerHead{this, "animManL30.headArea1"};
        rt::Need<rt::DisplayNode> hostageHead{this, "animManL30.headArea2"};
        rt::Need<rt::DisplayNode> shootBut1{this, "shootBut1"};
        rt::Need<rt::DisplayNode> shootBut2{this, "shootBut2"};
        rt::Need<rt::DisplayNode> shootBut3{this, "shootBut3"};
        rt::Need<rt::DisplayNode> runBut1{this, "runBut1"};
        rt::Need<rt::DisplayNode> runBut2{this, "runBut2"};
        rt::Need<rt::DisplayNode> windIc{this, "windIc"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& parts() const { return c_; }

    // The three ways the scene ends, as the shot or a shortcut button plays them.
    void handleShootMain();  // through the woman's head
    void handleShootMain2(); // the killer's head
    void handleShootMain3(); // a miss: he shoots her

  private:
    void setUp() override;
    bool onImpact(rt::Point impact) override;

    Children c_;
};
