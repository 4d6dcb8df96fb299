#pragma once
// A drawn talk that waits at question frames for one of up to three answer buttons; the chosen answer
// plays its own branch ("answer<N>_<k>") from the question "quest<N>" it stands on. A member talk gives
// its frame scripts as a table of the actions below, with the flags they raise; the table is also what
// the talk's timeline is held to at start-up: every frame it scripts and every label it goes to or
// answers from.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QuestionPanel : public rt::Clip {
  public:
    static constexpr int kButtons = 3;
    static constexpr int kQuestions = 5;

    explicit QuestionPanel(const rt::SymbolDef* symbol = nullptr);

    // The host level, set by the host at its set-up; only a talk that calls its host reads it. Held
    // weakly: the level owns the panel.
    std::weak_ptr<rt::DisplayNode> levelParent;

    // Showing never hides: buttons already shown stay shown.
    void hideButtons();
    void showButtons();
    void showTwoButtons();
    void showOneButtons();
    void show2Buttons() { showTwoButtons(); }
    void show1Buttons() { showOneButtons(); }

    // Answer k (1 to 3), as a click on its button does it.
    void answer(int k);
    // "quest<n>", and the label of answer k's reply to it, "answer<n>_<k>".
    static std::string questionLabel(int n);
    static std::string replyLabel(int n, int k);
    // Answer button k (1 to 3); null for any other k.
    rt::DisplayNode* button(int k) const;

    // Every member talk has the three answer buttons.
    struct Children : rt::ChildSet {
        rt::NeedRow<rt::DisplayNode> buttons{this, rt::numbered("speech", 1, kButtons)};
    };

    // The frame-script vocabulary: what an action does, and the labels it needs the timeline to hold.
    struct Action {
        std::function<void(QuestionPanel&)> run;
        std::vector<std::string> labels;
    };
    // The answer point of question n: stop, and show buttons 1 to `buttons` (showing never hides).
    static Action ask(int n, int buttons);
    static Action stopHere();
    static Action showThree();
    static Action showTwo();
    static Action showOne();
    static Action hideAll();
    // `flag` is a field of the member itself.
    template <class M> static Action raise(bool M::*flag) {
        return {[flag](QuestionPanel& p) {
                    if (auto* m = dynamic_cast<M*>(&p)) m->*flag = true;
                },
                {}};
    }
    static Action jump(std::string label);
    // Runs `fn` with the host when it is still alive and holds the panel.
    template <class H> static Action callHost(void (H::*fn)()) {
        return {[fn](QuestionPanel& p) {
                    if (auto* h = p.hostAs<H>()) (h->*fn)();
                },
                {}};
    }

    struct Script {
        int frame;
        std::vector<Action> actions;
    };
    using Scripts = std::vector<Script>;
    void addScripts(const Scripts& table);
    // What a member declares: the buttons, and its own timeline as `table` needs it, with the first
    // answer point "quest1" offering `opening` buttons (none when the talk does not open on one).
    static rt::ChildDecls declare(const Scripts& table, int opening = 0);

    template <class H> H* hostAs() const {
        auto lp = levelParent.lock();
        if (!lp || !lp->contains(this)) return nullptr;
        return dynamic_cast<H*>(lp.get());
    }

  protected:
    // Shows buttons 1 to `buttons`.
    void showFirst(int buttons);

  private:
    static void addQuestion(rt::ChildDecl& timeline, int n, int buttons);

    Children c_;
};
