#pragma once
// Turns SDL input events into stage input. The mouse is touch point 0; SDL touch fingers become touch
// points 1, 2, ..., except that the first finger down while no mouse button is held is point 0. The
// mouse events SDL synthesises from touches are dropped so that nothing arrives twice.
#include "runtime/geom/Geom.h"

#include <SDL.h>

#include <map>

namespace rt {

class Stage;

class SdlInput {
  public:
    // The window's size in the units of its mouse coordinates, the renderer's output size in pixels and
    // its design-stage to output mapping (Renderer::outputMatrix).
    void setMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                    const Matrix& designToOutput);
    // Queues the event on the stage if it is input; focus changes activate or deactivate the stage.
    // True if the event was used.
    bool handle(const SDL_Event& e, Stage& stage);

    // Window coordinates to design-stage coordinates, as the renderer maps them (wide windows show extra
    // stage at the sides, narrow ones are letterboxed).
    Point toStage(double windowX, double windowY) const;
    // SDL key to the game's key code (13 Enter, 16 Shift, 17 Ctrl, 32 space, 37-40 arrows, 48-57
    // digits, 65-90 letters ...); 0 for keys the game does not know.
    static int gameKeyCode(SDL_Keycode key);

  private:
    int touchId(SDL_FingerID finger, bool allocate);

    int width_ = 960, height_ = 640;
    double toOutputX_ = 1, toOutputY_ = 1;
    Matrix outputToDesign_{0.5, 0, 0, 0.5, 0, 0};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace rt
