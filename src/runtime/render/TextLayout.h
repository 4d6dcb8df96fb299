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

// Makes TextLabel measure with Pango.
void installTextMeasurer();

// Finds and opens the fonts and makes Cairo's first drawing on another thread while start-up goes on:
// they take a good part of a first frame. Layouts made meanwhile wait for it. It ends at the latest when
// this is destroyed, which its owner does before the process ends, where HarfBuzz frees its tables.
class TextWarmUp {
  public:
    TextWarmUp();
    ~TextWarmUp();
    TextWarmUp(const TextWarmUp&) = delete;
    TextWarmUp& operator=(const TextWarmUp&) = delete;
};

} // namespace rt
