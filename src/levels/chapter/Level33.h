#pragma once
// Chapter mission 4: Bob holds his rifle on Tommy and fires when a 13 s countdown runs out. The one
// winning shot hits Bob's rifle and no head; any head loses (Tommy's earns "cop2"), and a miss makes
// Bob fire at once. Shots land 45 px right of and 30 px below the crosshair.
#include "levels/mission/SniperMission.h"

#include "runtime/tween/TweenEngine.h"

class Level33 : public SniperMission {
  public:
    static constexpr double kCountdown = 13;
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kResultDelay = 3;
    static constexpr int kShortcuts = 5;
    // The men's acts: man 1 shoots, takes the rifle or shoots Bob; men 2 and 3 shoot or panic.
    static constexpr const char* kShoot = "shoot";
    static constexpr const char* kRifle = "rifle";
    static constexpr const char* kBobShoot = "bobShoot";
    static constexpr const char* kPanic = "panic";

    explicit Level33(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> man1{this, "animMan1L33", rt::Labels{kShoot, kRifle, kBobShoot}};
        rt::Need<rt::Clip> man2{this, "animMan2L33", rt::Labels{kShoot, kPanic}};
        rt::Need<rt::Clip> man3{this, "animMan3L33", rt::Labels{kShoot, kPanic}};
        rt::Need<rt::DisplayNode> head1{this, "headArea1"};
        rt::Need<rt::DisplayNode> head2{this, "headArea2"};
        rt::Need<rt::DisplayNode> head3{this, "headArea3"};
        rt::Need<rt::DisplayNode> rifle{this, "rifleArea"};
        rt::Need<rt::Clip> spark{this, "sparkL33"};
        rt::Need<rt::DisplayNode> txt{this, "txtL33"};
        rt::Need<rt::Clip> clock{this, "countdownL33"};
        // The developer shortcuts, one for each way the duel can go.
        rt::NeedRow<rt::DisplayNode> shortcuts{this, rt::numbered("shootBut", 1, kShortcuts)};
    };
    static rt::ChildDecls declaredChildren();
    const Children& parts() const { return c_; }

    // What a decided shot hit, in the order the shot tests them.
    enum class Hit { Man1, Man2, Man3, Rifle, Miss };
    Hit hitAt(rt::Point impact) const;

    bool MAN_ACTIVE1 = true, MAN_ACTIVE2 = true, MAN_ACTIVE3 = true;
    bool countdownRunning() const { return countdown_ != 0; }

  protected:
    void destroy() override;

  private:
    void setUp() override;
    void onStart() override;
    bool onImpact(rt::Point impact) override;
    void onReport(Outcome o) override;
    void startCountdown();
    void countdownEnd();
    void outcome(Hit h);
    // The men to their labels after the duel has gone this way.
    void play(Hit h);

    Children c_;
    rt::CallId countdown_ = 0;
};
