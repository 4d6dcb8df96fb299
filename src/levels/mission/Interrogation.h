#pragma once
// The interrogation mission: a hero's talk whose question panel waits at pressure stages for the level.
// The level tells when the pressure a stage asks for is held; the base then moves the talk on from that
// stage's wait, once, and tells whether the man has told what the hero wanted.
//
//     const InterrogationDef kDef{
//         .panel = "heroSpeechPanelMC",
//         .stages = {{&P::INTERROG_STEP_2, &P::INTERROG_STAGE_1, "quest3_Intro"},
//                    {&P::INTERROG_STEP_3, &P::INTERROG_STAGE_2, "quest4_Intro"}},
//         .told = &P::INTERROG_STEP_4,
//         .comments = {comment::end, comment::fail}};
//     class Level9 : public Interrogation { bool pressureHeld(size_t) const override; };
//
// The lead-ins and the closing comments the row names are labels the panel's timeline must hold.
#include "kit/panels/HeroSpeechPanel.h"
#include "levels/mission/Mission.h"
#include "runtime/art/Children.h"
#include "runtime/display/Stage.h"

#include <string>
#include <vector>

struct PressureStage {
    bool HeroSpeechPanel::*waits; // raised by the talk where it waits for this stage
    bool HeroSpeechPanel::*latch; // lowered once the talk has been moved on from the wait
    const char* leadIn;           // the label the talk goes to
    bool stopAtLeadIn = false;    // go there and stop (an answer point) rather than play on
};

// The closing comments a talk holds for its level to play.
namespace comment {
inline constexpr const char* end = "comment_end";
inline constexpr const char* fail = "comment_fail";
inline constexpr const char* failDead = "comment_fail_dead";
} // namespace comment

struct InterrogationDef {
    MissionDef mission{.hud = HudRequest::AtSetUp};
    const char* panel = "heroSpeechPanelMC";
    std::vector<PressureStage> stages;
    bool HeroSpeechPanel::*told = nullptr; // the win flag
    std::vector<const char*> comments;     // the closing comments the level plays
    int priority = 10;                     // of the frame handler
};

class Interrogation : public Mission {
  public:
    Interrogation(const rt::SymbolDef* symbol, const InterrogationDef& def, rt::ChildSet* children = nullptr)
        : Mission(symbol, def.mission, children), idef_(def) {}

    static rt::ChildDecls declare(const InterrogationDef& def, const rt::ChildSet& own = rt::ChildSet()) {
        rt::ChildDecls out = own.decls();
        rt::ChildDecl panel{.path = def.panel};
        for (const PressureStage& s : def.stages)
            panel.labels.push_back(s.leadIn);
        panel.labels.insert(panel.labels.end(), def.comments.begin(), def.comments.end());
        out.push_back(panel);
        return out;
    }

    HeroSpeechPanel& panel() const { return *panel_; }
    // The man has told what the hero wanted: the only state in which his death wins.
    bool told() const { return panel_ && panel_->*idef_.told; }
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
        if (passed_ >= idef_.stages.size()) return;
        const PressureStage& s = idef_.stages[passed_];
        HeroSpeechPanel& p = *panel_;
        if (!(p.*s.waits) || !(p.*s.latch) || !pressureHeld(passed_)) return;
        p.*s.latch = false;
        if (s.stopAtLeadIn)
            p.gotoAndStop(s.leadIn);
        else
            p.gotoAndPlay(s.leadIn);
        onStagePassed(passed_++);
    }

    void setUpKind() override {
        panel_ = child<HeroSpeechPanel>(idef_.panel);
        if (!panel_) throw rt::ChildError(std::string("no question panel ") + idef_.panel);
        panel_->levelParent = weak_from_this();
        if (auto* st = stage())
            listenWhileShown(
                st->enterFrame, [this] { onFrame(); }, idef_.priority);
    }

  private:
    const InterrogationDef& idef_;
    HeroSpeechPanel* panel_ = nullptr;
    size_t passed_ = 0;
};
