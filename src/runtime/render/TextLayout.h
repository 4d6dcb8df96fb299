#pragma once
// One Pango layout for a text label's text and style. Measurement and drawing both go through it, so
// the sizes that TextLabel reports are the sizes the renderer draws.
#include "runtime/display/TextLabel.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

namespace rt {

class TextLayout {
  public:
    // Lays out `text` for drawing on `cr` (null: the shared measuring context), wrapping at `wrapWidth`
    // pixels when it is positive.
    TextLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    PangoLayout* get() const { return layout_; }
    // Logical size in pixels.
    Point size() const;

  private:
    PangoLayout* layout_ = nullptr;
};

// Makes TextLabel measure with Pango. Hosts call it once at start; calling it again does nothing.
void installTextMeasurer();
// Blocks until the fonts opened at install time are ready; every layout calls it, and a program that
// may end before laying out any text calls it before it returns.
void waitForTextWarmUp();

} // namespace rt
