/*
 * Moves the clip's alpha by fadeSpeed on each stage frame while it is visible; startFadeIn and
 * startFadeOut set the starting alpha and the direction, and fadeFrame does the rest.
 */
#include "services/alphaFader.h"

#include "runtime/display/Stage.h"

alphaFader::alphaFader(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    subscribe();
}

void alphaFader::subscribe() {
    // The constructor and each arrival on stage come here; a second connection would run the fade
    // twice per frame.
    if (frames_.connected()) return;
    auto* st = stage() ? stage() : rt::Stage::current();
    if (!st) return;
    // For the clip's whole life, not only while shown: the fade state must not freeze off stage.
    frames_ = st->enterFrame.connect(rt::Owner(*this), [this] { fadeFrame(); });
}

void alphaFader::onAddedToStage() {
    rt::Clip::onAddedToStage();
    subscribe();
}

void alphaFader::startFadeIn() {
    setAlpha(0);
    setVisible(true);
    fadeOut_ = false;
}

void alphaFader::startFadeOut() {
    setAlpha(1);
    setVisible(true);
    fadeOut_ = true;
}

void alphaFader::fadeFrame() {
    if (!visible()) return;
    if (fadeOut_) {
        if (alpha() <= fadeMinLimit) {
            // A step can pass the limit, so alpha is set to it exactly before the clip hides.
            setAlpha(fadeMinLimit);
            setVisible(false);
            fadeOut_ = false;
        } else {
            setAlpha(alpha() - fadeSpeed);
        }
    } else if (alpha() >= fadeMaxLimit) {
        setAlpha(fadeMaxLimit);
    } else {
        setAlpha(alpha() + fadeSpeed);
    }
}
