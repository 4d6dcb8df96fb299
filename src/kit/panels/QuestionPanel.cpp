/*
 * Plays a talk along its own timeline: a frame script stops it at a question and shows buttons,
 * and a click hides them and plays the branch for that question and button. Scripts come as tables
 * of actions, and those that jump or ask carry the labels they need. One table can thus both drive
 * the frames through addScripts and state through declare what the timeline must hold.
 */
#include "kit/panels/QuestionPanel.h"
#include "runtime/display/OnClick.h"

#include <vector>

QuestionPanel::QuestionPanel(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c_.bind(*this, symbolName());
    for (int k = 1; k <= kButtons; ++k) {
        rt::onClick(*button(k), rt::Owner(static_cast<rt::Lifetime&>(*this)), [this, k] { answer(k); });
    }
}

rt::DisplayNode* QuestionPanel::button(int k) const {
    if (k < 1 || k > kButtons) return nullptr;
    return c_.buttons[static_cast<size_t>(k - 1)];
}

void QuestionPanel::hideButtons() {
    for (const auto& b : c_.buttons)
        b->setVisible(false);
}

void QuestionPanel::showButtons() {
    for (const auto& b : c_.buttons)
        b->setVisible(true);
}

void QuestionPanel::showTwoButtons() {
    showFirst(2);
}

void QuestionPanel::showOneButtons() {
    showFirst(1);
}

// The count must not exceed kButtons, because button() gives null past 3 and its result is used
// directly here.
void QuestionPanel::showFirst(int buttons) {
    for (int k = 1; k <= buttons; ++k)
        button(k)->setVisible(true);
}

void QuestionPanel::answer(int k) {
    hideButtons();
    // Only a question label on the very frame counts: a click elsewhere leaves the talk where it is.
    const std::string label = currentFrameLabel();
    const std::string prefix = "quest";
    // Exactly one character may follow the prefix: "quest3" with k = 2 goes on to "answer3_2",
    // while "answer2_end" or "quest12" ends here with the buttons already hidden.
    if (label.size() != prefix.size() + 1 || label.compare(0, prefix.size(), prefix) != 0) return;
    const int n = label.back() - '0';
    if (n < 1 || n > kQuestions || k < 1 || k > kButtons) return;
    gotoAndPlay(replyLabel(n, k));
}

std::string QuestionPanel::questionLabel(int n) {
    return "quest" + std::to_string(n);
}

std::string QuestionPanel::replyLabel(int n, int k) {
    return "answer" + std::to_string(n) + "_" + std::to_string(k);
}

// The local ChildDecl serves only to collect names: ask(4, 1) needs "quest4" and "answer4_1", and
// no reply for buttons it does not offer.
QuestionPanel::Action QuestionPanel::ask(int n, int buttons) {
    rt::ChildDecl needs;
    addQuestion(needs, n, buttons);
    return {[buttons](QuestionPanel& p) {
                p.stop();
                p.showFirst(buttons);
            },
            needs.labels};
}
QuestionPanel::Action QuestionPanel::stopHere() {
    return {[](QuestionPanel& p) { p.stop(); }, {}};
}
QuestionPanel::Action QuestionPanel::showThree() {
    return {[](QuestionPanel& p) { p.showButtons(); }, {}};
}
QuestionPanel::Action QuestionPanel::showTwo() {
    return {[](QuestionPanel& p) { p.showTwoButtons(); }, {}};
}
QuestionPanel::Action QuestionPanel::showOne() {
    return {[](QuestionPanel& p) { p.showOneButtons(); }, {}};
}
QuestionPanel::Action QuestionPanel::hideAll() {
    return {[](QuestionPanel& p) { p.hideButtons(); }, {}};
}
QuestionPanel::Action QuestionPanel::jump(std::string label) {
    return {[label](QuestionPanel& p) { p.gotoAndPlay(label); }, {label}};
}

void QuestionPanel::addScripts(const Scripts& table) {
    // Each frame's closure copies its actions, so the table may be a temporary, as it is in the
    // talks' constructors.
    for (const auto& s : table) {
        // A jump inside the list runs the new frame's script at once; whatever follows it still runs, in
        // order.
        addFrameScript(s.frame, [this, actions = s.actions] {
            for (const auto& a : actions)
                a.run(*this);
        });
    }
}

void QuestionPanel::addQuestion(rt::ChildDecl& timeline, int n, int buttons) {
    timeline.labels.push_back(questionLabel(n));
    for (int k = 1; k <= buttons; ++k)
        timeline.labels.push_back(replyLabel(n, k));
}

rt::ChildDecls QuestionPanel::declare(const Scripts& table, int opening) {
    rt::ChildDecls out = Children().decls();
    rt::ChildDecl timeline;
    // With opening = 2 this adds "quest1", "answer1_1" and "answer1_2", which no table entry would
    // otherwise ask for unless it scripts question 1 through ask.
    if (opening > 0) addQuestion(timeline, 1, opening);
    for (const auto& s : table) {
        timeline.frames.push_back(s.frame);
        for (const auto& a : s.actions)
            timeline.labels.insert(timeline.labels.end(), a.labels.begin(), a.labels.end());
    }
    out.push_back(timeline);
    return out;
}
