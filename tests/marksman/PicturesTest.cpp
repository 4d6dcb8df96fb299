// The same frames drawn three ways: headless (the software compositor into a surface), in a window
// through the software compositor (what a window without a GPU renderer gets), and in a window with SDL's
// software renderer named, which would only draw into the same window surface, so the compositor does.
// SDL's dummy video driver stands in for the display.
#include "support/Spawn.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace hosttest;

namespace {

struct Difference {
    double overTolerance = 1; // share of pixels off by more than the tolerance in some channel
    std::string error;
};

Difference compare(const fs::path& a, const fs::path& b, int tolerance) {
    Difference d;
    cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    if (cairo_surface_status(sa) || cairo_surface_status(sb) || w == 0 ||
        w != cairo_image_surface_get_width(sb) || h != cairo_image_surface_get_height(sb)) {
        d.error = "the pictures cannot be read or differ in size";
    } else {
        const auto* pa = cairo_image_surface_get_data(sa);
        const auto* pb = cairo_image_surface_get_data(sb);
        const int stride = cairo_image_surface_get_stride(sa);
        long over = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int diff =
                        std::abs(int(pa[y * stride + 4 * x + c]) - int(pb[y * stride + 4 * x + c]));
                    worst = std::max(worst, diff);
                }
                if (worst > tolerance) ++over;
            }
        d.overTolerance = double(over) / (double(w) * h);
    }
    cairo_surface_destroy(sa);
    cairo_surface_destroy(sb);
    return d;
}

} // namespace

TEST(Pictures, HeadlessAndWindowDrawTheSameFrames) {
    TempDir dir;
    // Mission 1: its first frame, then the scope over the smoker, with the figure turned and tinted parts.
    std::ofstream(dir / "run.play")
        << "at 10 align @aimL1 @gameSprite/aimL1/aimAnim @gameSprite/animMan/headArea 8\n"
           "at 1 shot first.png\n"
           "at 24 shot aimed.png\n"
           "at 25 quit\n";
    struct Way {
        const char* name;
        std::vector<std::string> args;
        Env env;
    };
    const std::vector<Way> ways = {
        {"headless", {"--headless"}, {{}, {}}},
        {"named", {}, {{"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, {}}},
        {"compositor", {}, {{"SDL_VIDEODRIVER=dummy"}, {"SDL_RENDER_DRIVER"}}},
    };
    for (const Way& way : ways) {
        const fs::path out = dir / way.name;
        fs::create_directories(out);
        fs::copy_file(dir / "run.play", out / "run.play");
        std::vector<std::string> args = {
            MARKSMAN_BINARY, "--level",  "1",     "--data-dir", (out / "data").string(),
            "--play",        "run.play", "--log", "log.txt"};
        args.insert(args.end(), way.args.begin(), way.args.end());
        auto r = run(args, out, way.env);
        ASSERT_EQ(r.status, 0) << way.name << ": " << r.err;
    }
    for (const char* way : {"compositor", "named"})
        EXPECT_NE(readFile(dir / way / "log.txt").find("host drawing with the software compositor"),
                  std::string::npos)
            << way;
    for (const char* shot : {"first.png", "aimed.png"})
        for (const char* way : {"compositor", "named"}) {
            SCOPED_TRACE(std::string(way) + " " + shot);
            // The same compositor in a window: the very same pixels.
            const Difference same = compare(dir / "headless" / shot, dir / way / shot, 0);
            EXPECT_EQ(same.error, "");
            EXPECT_EQ(same.overTolerance, 0);
        }
}
