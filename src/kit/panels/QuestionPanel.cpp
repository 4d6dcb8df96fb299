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
    button(1)->setVisible(true);
    button(2)->setVisible(true);
}

void QuestionPanel::showOneButtons() {
    button(1)->setVisible(true);
}

void QuestionPanel::answer(int k) {
    hideButtons();
    // Only a question label on the very frame counts: a click elsewhere leaves the talk where it is.
    const std::string label = currentFrameLabel();
    const std::string prefix = "quest";
    if (label.size() != prefix.size() + 1 || label.compare(0, prefix.size(), prefix) != 0) return;
    const int n = label.back() - '0';
    if (n < 1 || n > kQuestions || k < 1 || k > kButtons) return;
    gotoAndPlay("answer" + std::to_string(n) + "_" + std::to_string(k));
}

QuestionPanel::Action QuestionPanel::stopHere() {
    return [](QuestionPanel& p) { p.stop(); };
}
QuestionPanel::Action QuestionPanel::showThree() {
    return [](QuestionPanel& p) { p.showButtons(); };
}
QuestionPanel::Action QuestionPanel::showTwo() {
    return [](QuestionPanel& p) { p.showTwoButtons(); };
}
QuestionPanel::Action QuestionPanel::showOne() {
    return [](QuestionPanel& p) { p.showOneButtons(); };
}
QuestionPanel::Action QuestionPanel::hideAll() {
    return [](QuestionPanel& p) { p.hideButtons(); };
}
QuestionPanel::Action QuestionPanel::jump(std::string label) {
    return [label = std::move(label)](QuestionPanel& p) { p.gotoAndPlay(label); };
}

void QuestionPanel::addScripts(std::initializer_list<Script> table) {
    for (const auto& s : table) {
        std::vector<Action> actions(s.actions);
        // A jump inside the list runs the new frame's script at once; whatever follows it still runs, in
        // order.
        addFrameScript(s.frame, [this, actions = std::move(actions)] {
            for (const auto& a : actions)
                a(*this);
        });
    }
}
