/*
 * Two latches steer the end of a play: judge() lets one judgement through, and resultLater() bars
 * further restart offers before the delayed settle() call runs.
 */
#include "levels/betting/CasinoTable.h"

#include "events/GameEvent.h"
#include "runtime/display/OnClick.h"
#include "runtime/tween/Tweener.h"
#include "services/Marks.h"
#include "services/sounds.h"

void CasinoTable::showHintOnce(rt::DisplayNode& hint, const MarkKey& mark) {
    if (Marks::isSet(mark)) {
        hint.setVisible(false);
    } else {
        rt::DisplayNode* h = &hint;
        rt::Tweener::addTween(
            hint, {.to = {{"alpha", 0}}, .time = kHintFade, .delay = kHintDelay, .onComplete = [h] {
                       h->setVisible(false);
                   }});
    }
    // Written only after the test above, or the first game would find its own mark and hide the
    // hint at once.
    Marks::set(mark);
}

void CasinoTable::setUpRestart(rt::DisplayNode& button) {
    restart_ = &button;
    button.setVisible(false);
    rt::onClick(button, rt::Owner(*this), [this] {
        sounds::PlaySnd("click1");
        dispatchEvent(GameEvent(GameEvent::RESET_LEVEL));
    });
}

void CasinoTable::offerRestart() {
    // Does nothing before setUpRestart has stored the button or once resultLater has run, so a
    // late timer cannot bring the button back.
    if (restart_ && restartAllowed()) restart_->setVisible(true);
}

bool CasinoTable::judge() {
    if (judged_) return false;
    judged_ = true;
    return true;
}

void CasinoTable::resultLater(bool won) {
    resulted_ = true;
    if (restart_) restart_->setVisible(false);
    rt::Tweener::delayedCall(rt::Owner(*this), kResultDelay, [this, won] { settle(won); });
}
