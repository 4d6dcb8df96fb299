#pragma once
// A phone that slides into view with its paper note and out again, on a button whose face shows which
// way the next press goes: how the missions that need a phone keep it at hand. A slide, note, phone or
// button that the level has removed is simply no longer acted on.
#include "runtime/art/Children.h"

#include <memory>

namespace rt {
class Clip;
class DisplayNode;
} // namespace rt

class PhoneSlide {
  public:
    // The slide's frames: it comes in over 1..in and rests there; it goes out from outFrom and rests on out.
    struct Frames {
        int in = 28;
        int outFrom = 29;
        int out = 55;
    };

    // The frames a slide and the note sliding with it must have, and the button's face while open.
    static rt::Frames timeline(const Frames& f) { return rt::Frames{f.in, f.outFrom, f.out}; }
    static rt::Frames timeline() { return timeline(Frames{}); }
    static constexpr int kOpenFace = 2;

    PhoneSlide() = default;
    PhoneSlide(rt::Clip& slide, rt::Clip* note, rt::DisplayNode& phone, rt::Clip& button);
    PhoneSlide(rt::Clip& slide, rt::Clip* note, rt::DisplayNode& phone, rt::Clip& button, Frames frames);

    bool open = false;       // asked for in view (PHONE)
    bool showWhenIn = false; // the phone shows once the slide rests in view (PHONE_VIS)

    int frame() const; // the slide's, 0 once it is gone
    bool canOpen() const { return !open && (frame() == 1 || frame() == f_.out); }
    bool canClose() const { return open && frame() == f_.in; }
    bool atRest() const { return frame() == f_.in || frame() == f_.out; }
    bool restsOut() const { return frame() == f_.out; }
    // Sound "phoneClick" (unless the press that moves it already clicked) and the slides play in; or
    // out, with the phone hidden at once.
    void slideIn(bool click = true);
    void slideOut(bool click = true);
    // Every frame: the phone shows while it is to be shown and the slide rests in view; at either rest the
    // button shows kOpenFace while the phone is open, else frame 1.
    void update();

    rt::Clip* slide() const;
    rt::Clip* note() const;
    rt::DisplayNode* phone() const;
    rt::Clip* button() const;
    const Frames& frames() const { return f_; }

  private:
    std::weak_ptr<rt::DisplayNode> slide_, note_, phone_, button_;
    Frames f_;
};
