#pragma once
// A clip that fades itself in or out a step per frame while it is visible, and hides at the end of a
// fade out.
#include "runtime/core/Signal.h"
#include "runtime/display/Clip.h"

class alphaFader : public rt::Clip {
  public:
    explicit alphaFader(const rt::SymbolDef* symbol = nullptr);

    double fadeSpeed = 0.1;
    double fadeMaxLimit = 1;
    double fadeMinLimit = 0;
    bool fadingOut() const { return fadeOut_; }

    void startFadeIn();
    void startFadeOut();
    // One frame of the fade; the stage's frame signal drives it.
    void fadeFrame();

  protected:
    void onAddedToStage() override;

  private:
    void subscribe();
    bool fadeOut_ = false;
    rt::Connection frames_;
};
