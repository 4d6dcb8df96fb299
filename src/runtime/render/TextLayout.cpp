#include "runtime/render/TextLayout.h"

#include "runtime/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its configuration and caches until the process ends, by design; LeakSanitizer would
// report them from every program that lays out text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace rt {

namespace {

// Hinted metrics would make the layout depend on the scale a label is drawn at, so wrapping and widths
// could change when a label zooms. Unhinted, the same text breaks the same way at every size.
void setScaleIndependent(PangoContext* ctx) {
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
}

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};

PangoContext* measuringContext() {
    static std::unique_ptr<PangoContext, GObjectUnref> ctx = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        setScaleIndependent(c);
        return std::unique_ptr<PangoContext, GObjectUnref>(c);
    }();
    return ctx.get();
}

// The font warm-up thread. Pango and HarfBuzz are used by one thread at a time: every layout waits for
// the warm-up to end.
struct WarmUp {
    std::mutex mutex;
    std::thread thread;
    ~WarmUp() { join(); }
    void join() {
        std::lock_guard lock(mutex);
        if (thread.joinable()) thread.join();
    }
};
WarmUp& warmUp() {
    static WarmUp w;
    return w;
}
thread_local bool onWarmUpThread = false;

void waitForWarmUp() {
    if (!onWarmUpThread) warmUp().join();
}

} // namespace

TextLayout::TextLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double wrapWidth) {
    waitForWarmUp();
    if (cr) {
        PangoContext* ctx = pango_cairo_create_context(cr);
        setScaleIndependent(ctx);
        layout_ = pango_layout_new(ctx);
        g_object_unref(ctx);
    } else {
        layout_ = pango_layout_new(measuringContext());
    }
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.font.empty() ? "DejaVu Sans" : style.font.c_str());
    double size = std::isfinite(style.size) ? std::clamp(style.size, 1.0, 1000.0) : 12.0;
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    if (std::isfinite(style.leading) && style.leading != 0)
        pango_layout_set_spacing(layout_, int(style.leading * PANGO_SCALE));
    if (wrapWidth > 0 && std::isfinite(wrapWidth)) {
        pango_layout_set_width(layout_, int(std::min(wrapWidth, 1e6) * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        switch (style.align) {
        case TextStyle::Align::Left:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
            break;
        case TextStyle::Align::Center:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
            break;
        case TextStyle::Align::Right:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
            break;
        }
    }
    // Invalid UTF-8 would make Pango warn and drop the whole text; show what can be shown instead.
    gchar* valid = g_utf8_make_valid(text.c_str(), gssize(text.size()));
    pango_layout_set_text(layout_, valid, -1);
    g_free(valid);
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

Point TextLayout::size() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

void installTextMeasurer() {
    TextLabel::setMeasurer([](const std::string& text, const TextStyle& style, double wrapWidth) {
        return TextLayout(nullptr, text, style, wrapWidth).size();
    });
}

TextWarmUp::TextWarmUp() {
    WarmUp& w = warmUp();
    std::lock_guard lock(w.mutex);
    if (w.thread.joinable()) return; // another owner's is still going
    w.thread = std::thread([] {
        onWarmUpThread = true;
        CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32));
        CairoPtr cr(cairo_create(surf.get()));
        for (bool bold : {false, true}) {
            TextStyle st;
            st.bold = bold;
            TextLayout layout(cr.get(), "0$ Aa", st, 0);
            pango_cairo_show_layout(cr.get(), layout.get());
        }
        cairo_arc(cr.get(), 16, 16, 8, 0, 6.3);
        cairo_fill(cr.get());
    });
}

TextWarmUp::~TextWarmUp() {
    warmUp().join();
}

} // namespace rt
