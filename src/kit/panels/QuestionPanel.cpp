#include "kit/panels/QuestionPanel.h"

#include "runtime/core/Log.h"

#include <vector>

QuestionPanel::QuestionPanel(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    for (int k = 1; k <= kButtons; ++k) {
        auto* b = child<rt::DisplayNode>("speech" + std::to_string(k));
        if (!b) {
            rt::Log::warn("QuestionPanel " + symbolName() + ": no answer button speech" + std::to_string(k));
            continue;
        }
        buttons_[k - 1] = b->weak_from_this();
        b->buttonMode = true;
        b->mouseChildren = false;
        b->addEventListener(
            rt::ev::Click, [this, k](rt::TreeEvent&) { answer(k); },
            rt::Owner(static_cast<rt::Lifetime&>(*this)));
    }
}

rt::DisplayNode* QuestionPanel::button(int k) const {
    if (k < 1 || k > kButtons) return nullptr;
    auto b = buttons_[static_cast<size_t>(k - 1)].lock();
    return b && contains(b.get()) ? b.get() : nullptr;
}

void QuestionPanel::hideButtons() {
    for (int k = 1; k <= kButtons; ++k)
        if (auto* b = button(k)) b->setVisible(false);
}

void QuestionPanel::showButtons() {
    for (int k = 1; k <= kButtons; ++k)
        if (auto* b = button(k)) b->setVisible(true);
}

void QuestionPanel::showTwoButtons() {
    for (int k = 1; k <= 2; ++k)
        if (auto* b = button(k)) b->setVisible(true);
}

void QuestionPanel::showOneButtons() {
    if (auto* b = button(1)) b->setVisible(true);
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
