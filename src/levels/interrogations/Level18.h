#pragma once
// Story mission 10: a bound man towed on a rope behind a car seen from above. Every knock against an
// obstacle costs him health; two thresholds open the next stages of the talk, and once he has told
// everything the rope must break, by his death or by tearing, for the mission to be won.
#include "engines/Strova/RopeRig.h"
#include "kit/cars/DriveButtons.h"
#include "kit/cars/SkidMonitor.h"
#include "kit/cars/carPlayerTopDopros.h"
#include "kit/cars/carPlayerTopDoprosHost.h"
#include "levels/mission/Interrogation.h"
#include "services/LoopChannel.h"

#include <memory>
#include <optional>
#include <string>

class StrovaWorld;
class Constraint;

class Level18 : public Interrogation, public carPlayerTopDoprosHost {
  public:
    static constexpr double kStage1Health = 80;
    static constexpr double kStage2Health = 45;
    static constexpr double kResultDelay = 4;

    explicit Level18(const rt::SymbolDef* symbol = nullptr);
    ~Level18() override;
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        Children();
        rt::Need<carPlayerTopDopros> carPlayerTD{this, "carPlayerTD"};
        rt::Need<rt::Clip> healthBarTDMC{this, "healthBarTDMC"};
        rt::Need<rt::DisplayNode> bar{this, "healthBarTDMC.bar"};
        DriveButtons buttons{this, ""};
        rt::Need<rt::DisplayNode> carImg{this, "carImg"};
        // Where the rope lags a frame behind its ends, these close the gaps at the man and at the car.
        rt::Need<rt::DisplayNode> manPiece{this, "ropeText0"}, carPiece{this, "ropeText9"};
        RopeRig rope;
    };
    Children& children() { return c_; }

    // ---- the host contract of the car ----
    void changeHealthBar(double damage) override;
    void ropeBreak(bool SHOOT) override;

    double healthVar = 100;
    bool INTERROG_STAGE_1 = false;
    bool INTERROG_STAGE_2 = false;
    bool ROPE_BREAK = false;
    bool OLD_DEVICE = false;
    double carCoordOffsetX = 0, carCoordOffsetY = 0;
    carPlayerTopDopros* car1 = nullptr;
    std::shared_ptr<StrovaWorld> w;
    LoopChannel zanosSoundChannel;
    SkidMonitor skid;

    // The map layers made for this device.
    rt::DisplayNode* groundLayer() const { return ground_.get(); }
    rt::DisplayNode* housesLayer() const { return houses_.get(); }
    Constraint* middleLink() const { return middle_.get(); }

  private:
    void beforeWorld() override;
    void setUp() override;
    void destroy() override;
    void onFrame() override;
    bool pressureHeld(size_t stage) const override;
    void buildRope();
    void cutRope();
    rt::Point carEndOfRope() const;

    Children c_;
    std::shared_ptr<rt::DisplayNode> ground_, houses_;
    std::shared_ptr<Constraint> middle_;
    // Where the rope was tied on the car, in the car body's own space, once the tether is gone.
    std::optional<rt::Point> carKnot_;
};
