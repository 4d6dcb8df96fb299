#pragma once
// What the level holding the rockfall car offers the car's first-stone hook. Both calls arrive inside
// the physics step: the level defers what they change until after it.
class carSubaruImprezaHost {
  public:
    virtual ~carSubaruImprezaHost() = default;
    virtual void destroyCar() = 0;
    virtual void visibleCar() = 0;
};
