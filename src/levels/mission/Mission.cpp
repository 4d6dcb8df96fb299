/*
 * Takes a level from set-up to its one reported outcome. create() wraps the world's construction
 * in hooks, and startLevel() later runs the start hook. A play then passes two latches that
 * nothing here resets: decide() fixes who may settle the outcome, and report() sends its events.
 * Deciding sends nothing by itself, so a rule that decides must still call report() or
 * reportLater().
 */
#include "levels/mission/Mission.h"

#include "events/GameEvent.h"
#include "game/StoryTable.h"
#include "runtime/core/Log.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"

Mission::Mission(const rt::SymbolDef* symbol, const MissionDef& def, rt::ChildSet* children)
    : GameLevel(symbol, children), def_(def) {}

// Without a story row this is false, so a ByTitle mission then asks for its HUD at set-up.
bool Mission::waitsForTitle() const {
    return story() && (story()->switches & StoryTable::TitleWhenStart);
}

void Mission::create() {
    if (def_.touchPoints)
        if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    // Set ahead of beforeWorld(), so that hook can still override the row's choice before the
    // world is built.
    allowDragging = def_.dragBodies;
    beforeWorld();
    GameLevel::create();
    // The child can be looked up only once GameLevel::create() has built the level; it stays
    // hidden until showFailText().
    if (def_.failText)
        if (auto* text = find(def_.failText)) text->setVisible(false);
    if (def_.hud == HudRequest::AtSetUp || def_.hud == HudRequest::AtSetUpAndStart ||
        (def_.hud == HudRequest::ByTitle && !waitsForTitle()))
        dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    setUpKind();
    setUp();
}

void Mission::startLevel() {
    if (def_.hud == HudRequest::ByTitle || def_.hud == HudRequest::AtSetUpAndStart)
        dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    onStart();
}

bool Mission::decide() {
    if (decided_) return false;
    decided_ = true;
    return true;
}

// The plain decide() leaves decision_ empty, and report() then accepts either outcome; this one
// binds it to `o`.
bool Mission::decide(Outcome o) {
    if (!decide()) return false;
    decision_ = o;
    return true;
}

void Mission::reportLater(Outcome o, double seconds, std::function<bool()> unless) {
    rt::Tweener::delayedCall(rt::Owner(*this), seconds, [this, o, unless = std::move(unless)] {
        if (!unless || !unless()) report(o);
    });
}

bool Mission::report(Outcome o) {
    // A play that has already reported never reports again: a failed one never records progress.
    if (reported_) return false;
    // The drop leaves reported_ false, so the decided outcome can still go out: after decide(Won),
    // a report(Lost) at 1 s returns false and a report(Won) at 3 s succeeds.
    if (decision_ && *decision_ != o) {
        rt::Log::line("level", symbolName() + ": a late result against the decided one is dropped");
        return false;
    }
    // Latched before the hook and the events, so a report() made from inside one of them returns
    // false instead of recursing.
    reported_ = true;
    onReport(o);
    if (o == Outcome::Lost) {
        showFailText();
        dispatchEvent(GameEvent(GameEvent::GAME_OVER));
        return true;
    }
    dispatchEvent(GameEvent(GameEvent::LEVEL_COMPLETE_SCREEN));
    if (const char* passed = story() ? StoryTable::passedEvent(*story()) : nullptr)
        dispatchEvent(GameEvent(passed));
    else
        rt::Log::warn(symbolName() + ": won, but it is no story or chapter mission: no progress recorded");
    return true;
}

void Mission::showFailText() {
    if (!def_.failText) return;
    if (auto* text = find(def_.failText)) text->setVisible(true);
}

Touch Touch::symbol(std::string exportName) {
    return {[name = std::move(exportName)](const rt::ContactReport& c) { return c.otherIs(name); }};
}

void Mission::onContacts(std::vector<ContactRule> rules) {
    for (auto& rule : rules) {
        rule.part.setReportBeginContact(true);
        // Shared, so that copies of the listener see one flag. It is set at the contact and not at
        // the reaction, so several contacts within one step queue a single reaction.
        auto fired = std::make_shared<bool>(false);
        std::weak_ptr<rt::DisplayNode> part = rule.part.weak_from_this();
        // The test runs inside the step; what the reaction changes must wait until it is over. By then
        // the part may have gone (another reaction of the same step removed it): then nothing is left to
        // react for.
        listenWhileShown(rule.part.beginContact, [this, fired, part, test = std::move(rule.touches.test),
                                                  react = std::move(rule.react)](const rt::ContactReport& c) {
            if (*fired || !test(c)) return;
            *fired = true;
            runAfterStep(
                [this, part, react] {
                    auto p = part.lock();
                    // A live pointer is not enough: a part held elsewhere may already be detached
                    // from the level. `p` also keeps the part alive while react() runs.
                    if (p && contains(p.get())) react();
                },
                rt::Owner(*this));
        });
    }
}

void Mission::onShortcut(rt::DisplayNode& button, std::function<void()> fn) {
    rt::onClick(button, rt::Owner(*this), std::move(fn));
}
