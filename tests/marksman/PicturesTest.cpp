// The same frames drawn three ways: headless (the software compositor into a surface), in a window
// through SDL's software renderer, and in a window through the software compositor (what a window without
// a GPU renderer gets). SDL's dummy video driver stands in for the display.
#include "support/Spawn.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace hosttest;

namespace {

struct Difference {
    double overTolerance = 1; // share of pixels off by more than the tolerance in some channel
    double mean = 255;        // per channel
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
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int diff =
                        std::abs(int(pa[y * stride + 4 * x + c]) - int(pb[y * stride + 4 * x + c]));
                    worst = std::max(worst, diff);
                    sum += diff;
                }
                if (worst > tolerance) ++over;
            }
        d.overTolerance = double(over) / (double(w) * h);
        d.mean = sum / (3.0 * w * h);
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
        {"sdl", {}, {{"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, {}}},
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
    EXPECT_NE(readFile(dir / "sdl" / "log.txt").find("host drawing with software"), std::string::npos);
    EXPECT_NE(readFile(dir / "compositor" / "log.txt").find("host drawing with the software compositor"),
              std::string::npos);
    for (const char* shot : {"first.png", "aimed.png"}) {
        SCOPED_TRACE(shot);
        // The same compositor in a window: the very same pixels.
        const Difference same = compare(dir / "headless" / shot, dir / "compositor" / shot, 0);
        EXPECT_EQ(same.error, "");
        EXPECT_EQ(same.overTolerance, 0);
        // SDL's renderer blends in straight alpha and turns textures its own way: near, edges aside.
        const Difference sdl = compare(dir / "headless" / shot, dir / "sdl" / shot, 8);
        EXPECT_EQ(sdl.error, "");
        EXPECT_LT(sdl.overTolerance, 0.002);
        EXPECT_LT(sdl.mean, 1.0);
    }
}
