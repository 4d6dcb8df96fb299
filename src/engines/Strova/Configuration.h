#pragma once
// Global switches of the rope package.

class Configuration {
  public:
    // Lets StrovaWorld::Step run its collision passes.
    static inline bool PartPart = true;
};
