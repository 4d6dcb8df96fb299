#pragma once
// A log in the saw interrogation. It notes when it touches a round collider and reports the cut, once,
// from the first frame tick on which it touches one while its level's saw runs.
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"

class brevno : public rt::PhysicsBody {
  public:
    explicit brevno(const rt::SymbolDef* symbol = nullptr);
    void create() override;

    bool BREVNO_CONTACT = false;
    bool BREVNO_BROKE = false;
    rt::Vec2 m_velocity;
    double m_angularVelocity = 0;
    double xPos = 0, yPos = 0, rotPos = 0;

    // The check of one frame tick (public so the level's order of frame work can be tested).
    void onFrame();

  private:
    void onContact(const rt::ContactReport& r, bool begins);
};
