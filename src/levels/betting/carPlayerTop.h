#pragma once
// The player's race car: it drives by the top-down model with its own constants, from the keys or the
// race's on-screen buttons, only while the race is on; it keeps the place list and reports the driven
// race when it crosses the line the second time.
#include "kit/cars/EngineSound.h"
#include "kit/cars/TopDownDrive.h"
#include "levels/betting/RaceCar.h"

class Level22;

class carPlayerTop : public RaceCar {
  public:
    static const TopDownConstants kConstants;

    explicit carPlayerTop(const rt::SymbolDef* symbol = nullptr);
    ~carPlayerTop() override;

    // The front wheels inside the picture (the steering store), read from the picture.
    struct Wheels : rt::ChildSet {
        rt::Need<rt::DisplayNode> left{this, "left"};
        rt::Need<rt::DisplayNode> right{this, "right"};
    };

    bool keepsPlaces() const override { return true; }

    // One frame (the frame handler).
    void parseInput();
    void destroy() override;

    TopDownDrive drive{kConstants};
    const EngineSound& engine() const { return engine_; }

  private:
    void setUpCar() override;
    void beforeResult() override;
    Level22* race() const;

    Wheels wheels_;
    EngineSound engine_;
};
