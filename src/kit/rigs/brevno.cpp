/*
 * Turns contact reports into a single cut: touching a round collider only switches a flag, and the
 * frame tick acts on that flag while the host's saw runs. The log then stores its motion and pose
 * and hands them to the host.
 */
#include "kit/rigs/brevno.h"

#include "kit/kinds/circleDyn.h"
#include "kit/rigs/brevnoHost.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

#include <cmath>
#include <numbers>

RT_REGISTER_CLASS(brevno, "brevno");

brevno::brevno(const rt::SymbolDef* symbol) : rt::PhysicsBody(symbol) {}

void brevno::create() {
    setReportBeginContact(true);
    setReportEndContact(true);
    rt::PhysicsBody::create();
    listenWhileShown(beginContact, [this](const rt::ContactReport& r) { onContact(r, true); });
    listenWhileShown(endContact, [this](const rt::ContactReport& r) { onContact(r, false); });
    if (rt::Stage* s = stage()) listenWhileShown(s->enterFrame, [this] { onFrame(); });
}

void brevno::onContact(const rt::ContactReport& r, bool begins) {
    if (dynamic_cast<circleDyn*>(r.otherOwner)) BREVNO_CONTACT = begins;
}

void brevno::onFrame() {
    if (BREVNO_BROKE || !BREVNO_CONTACT) return;
    auto* host = dynamic_cast<brevnoHost*>(parent());
    if (!host || !host->SAW_ON) return;
    // Set before the host is called, so no later or nested tick reports again; the returns above
    // leave the log whole and still able to be cut.
    BREVNO_BROKE = true;
    m_velocity = linearVelocity();
    m_angularVelocity = angularVelocity();
    const rt::Point p = positionPx();
    xPos = p.x;
    yPos = p.y;
    rotPos = angle() * 180 / std::numbers::pi;
    // Keeps the log alive through the call, even if the host removes it.
    auto keep = keepAlive();
    host->brokeFunction(*this, m_velocity, m_angularVelocity, xPos, yPos, rotPos);
}
