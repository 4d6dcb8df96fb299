#pragma once
// The interrogation mission: a question panel whose talk waits at pressure stages for the level. The
// level tells when the pressure a stage asks for is held; the base then moves the talk on from that
// stage's wait, once, and tells whether the man has told what the hero wanted.
//
//     const std::vector<PressureStage<heroSpeechPanel>> kStages = {
//         {&heroSpeechPanel::INTERROG_STEP_2, &heroSpeechPanel::INTERROG_STAGE_1, "quest3_Intro"},
//         {&heroSpeechPanel::INTERROG_STEP_3, &heroSpeechPanel::INTERROG_STAGE_2, "quest4_Intro"}};
//     class Level9 : public Interrogation<heroSpeechPanel> { bool pressureHeld(size_t) const override; };
#include "levels/mission/Mission.h"
#include "runtime/art/Children.h"
#include "runtime/display/Stage.h"

#include <string>
#include <vector>

template <class Panel> struct PressureStage {
    bool Panel::*waits;        // raised by the talk where it waits for this stage
    bool Panel::*latch;        // lowered once the talk has been moved on from the wait
    const char* leadIn;        // the label the talk goes to
    bool stopAtLeadIn = false; // go there and stop (an answer point) rather than play on
};

struct InterrogationDef {
    MissionDef mission{.hud = HudRequest::AtSetUp};
    const char* panel = "heroSpeechPanelMC";
    int priority = 10; // of the frame handler
};

template <class Panel> class Interrogation : public Mission {
  public:
    Interrogation(const rt::SymbolDef* symbol, const InterrogationDef& def,
                  std::vector<PressureStage<Panel>> stages, bool Panel::*told,
                  rt::ChildSet* children = nullptr)
        : Mission(symbol, def.mission, children), idef_(def), stages_(std::move(stages)), told_(told) {}

    static rt::ChildDecls declare(const InterrogationDef& def, const rt::ChildSet& own = rt::ChildSet()) {
        rt::ChildDecls out = own.decls();
        out.push_back({def.panel});
        return out;
    }

    Panel& panel() const { return *panel_; }
    // The man has told what the hero wanted: the only state in which his death wins.
    bool told() const { return panel_ && panel_->*told_; }
    // The stages the talk has been moved on from.
    size_t stagesPassed() const { return passed_; }

  protected:
    // Whether the level holds the pressure that stage `i` (from 0) asks for.
    virtual bool pressureHeld(size_t i) const = 0;
    // After the talk has been moved on from stage `i`.
    virtual void onStagePassed(size_t) {}
    // The level's own per-frame work; it calls pressOn() where its order of steps puts it.
    virtual void onFrame() { pressOn(); }

    // The talk's end once the man is dead or free: the closing comment and the report after `delay`, a win
    // when he had told what the hero wanted, else a failure.
    void closeTalk(const char* toldComment, const char* failComment, double delay) {
        const bool won = told();
        panel_->gotoAndPlay(won ? toldComment : failComment);
        reportLater(won ? Outcome::Won : Outcome::Lost, delay);
    }

    // Moves the talk on at the next stage, when it waits there and the pressure is held.
    void pressOn() {
        if (passed_ >= stages_.size()) return;
        const PressureStage<Panel>& s = stages_[passed_];
        Panel& p = *panel_;
        if (!(p.*s.waits) || !(p.*s.latch) || !pressureHeld(passed_)) return;
        p.*s.latch = false;
        if (s.stopAtLeadIn)
            p.gotoAndStop(s.leadIn);
        else
            p.gotoAndPlay(s.leadIn);
        onStagePassed(passed_++);
    }

    void setUpKind() override {
        panel_ = child<Panel>(idef_.panel);
        if (!panel_) throw rt::ChildError(std::string("no question panel ") + idef_.panel);
        panel_->levelParent = weak_from_this();
        if (auto* st = stage())
            listenWhileShown(
                st->enterFrame, [this] { onFrame(); }, idef_.priority);
    }

  private:
    const InterrogationDef& idef_;
    std::vector<PressureStage<Panel>> stages_;
    bool Panel::*told_;
    Panel* panel_ = nullptr;
    size_t passed_ = 0;
};
