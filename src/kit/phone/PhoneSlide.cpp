/*
 * Moves a slide and its optional note together and lets the phone and button follow. slideIn and
 * slideOut only start the movement and record what is wanted; update must then run each frame to
 * show the phone and turn the button once the slide has come to rest.
 */
#include "kit/phone/PhoneSlide.h"

#include "runtime/display/Clip.h"
#include "services/sounds.h"

namespace {
// The lock ends on return, so the pointer is for immediate use and should not be stored.
template <class T> T* held(const std::weak_ptr<rt::DisplayNode>& w) {
    auto p = w.lock();
    return p && p->onStage() ? dynamic_cast<T*>(p.get()) : nullptr;
}
} // namespace

PhoneSlide::PhoneSlide(rt::Clip& slide, rt::Clip* note, rt::DisplayNode& phone, rt::Clip& button)
    : PhoneSlide(slide, note, phone, button, Frames{}) {}

PhoneSlide::PhoneSlide(rt::Clip& slide, rt::Clip* note, rt::DisplayNode& phone, rt::Clip& button,
                       Frames frames)
    : slide_(slide.weak_from_this()), phone_(phone.weak_from_this()), button_(button.weak_from_this()),
      f_(frames) {
    // Without a note the weak pointer stays empty, and the loops below skip it.
    if (note) note_ = note->weak_from_this();
}

rt::Clip* PhoneSlide::slide() const {
    return held<rt::Clip>(slide_);
}
rt::Clip* PhoneSlide::note() const {
    return held<rt::Clip>(note_);
}
rt::DisplayNode* PhoneSlide::phone() const {
    return held<rt::DisplayNode>(phone_);
}
rt::Clip* PhoneSlide::button() const {
    return held<rt::Clip>(button_);
}

int PhoneSlide::frame() const {
    const rt::Clip* s = slide();
    return s ? s->currentFrame() : 0;
}

void PhoneSlide::slideIn(bool click) {
    if (click) sounds::PlaySnd("phoneClick");
    open = true;
    for (rt::Clip* c : {slide(), note()})
        if (c) c->gotoAndPlay(1);
    showWhenIn = true;
}

void PhoneSlide::slideOut(bool click) {
    if (click) sounds::PlaySnd("phoneClick");
    open = false;
    if (rt::DisplayNode* p = phone()) p->setVisible(false);
    for (rt::Clip* c : {slide(), note()})
        if (c) c->gotoAndPlay(f_.outFrom);
    showWhenIn = false;
}

void PhoneSlide::update() {
    const int f = frame();
    // After slideIn the phone stays as it was over frames 1 to 27 and appears at 28, with the
    // default frames.
    if (showWhenIn && f == f_.in)
        if (rt::DisplayNode* p = phone()) p->setVisible(true);
    // Between the rests the button keeps its old face, though open has already changed.
    if (f == f_.in || f == f_.out)
        if (rt::Clip* b = button()) b->gotoAndStop(open ? kOpenFace : 1);
}
