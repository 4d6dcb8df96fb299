/*
 * Checks two decisions that need nothing but plain values: how the window is drawn for a given SDL
 * renderer, and whether a name means SDL's software renderer. No window or renderer is created, so
 * the tests need neither a display nor a GPU.
 */
#include "runtime/host/WindowDrawing.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace rt;

namespace {

// One row of the decision table. named tells whether the player asked for this renderer.
struct Case {
    const char* name;
    uint32_t flags;
    const char* glRenderer;
    bool named;
    WindowDrawing expected;
};

constexpr uint32_t kGpu = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
constexpr uint32_t kSoftware = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;

} // namespace

TEST(WindowDrawing, OnlyAGpuRendererIsDrawnThroughAndSdlsSoftwareOneNeverIs) {
    // The software row without flags shows that the name alone rules that renderer out. The two
    // llvmpipe rows differ only in named and get opposite answers, so an explicit choice outweighs
    // the driver check.
    const Case cases[] = {
        // SDL's software renderer, named by the player or fallen back to: our compositor draws instead.
        {"software", kSoftware, "", true, WindowDrawing::WindowSurface},
        {"software", kSoftware, "", false, WindowDrawing::WindowSurface},
        {"software", 0, "", true, WindowDrawing::WindowSurface},
        // GPUs.
        {"opengl", kGpu, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, WindowDrawing::SdlRenderer},
        {"opengles2", kGpu, "Mali-G78", false, WindowDrawing::SdlRenderer},
        {"direct3d11", kGpu, "", false, WindowDrawing::SdlRenderer},
        // OpenGL on a software driver, unless the player named it.
        {"opengl", kGpu, "llvmpipe (LLVM 15.0.6, 256 bits)", false, WindowDrawing::WindowSurface},
        {"opengles2", kGpu, "softpipe", false, WindowDrawing::WindowSurface},
        {"opengl", kGpu, "llvmpipe (LLVM 15.0.6, 256 bits)", true, WindowDrawing::SdlRenderer},
        // A renderer SDL does not call accelerated.
        {"opengl", SDL_RENDERER_TARGETTEXTURE, "", false, WindowDrawing::WindowSurface},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowDrawingFor(c.name, c.flags, c.glRenderer, c.named), c.expected)
            << c.name << " on " << c.glRenderer << (c.named ? ", named" : "");
}

TEST(WindowDrawing, TheSoftwareRendererIsNamedInAnyCase) {
    EXPECT_TRUE(namesSoftwareRenderer("software"));
    EXPECT_TRUE(namesSoftwareRenderer("Software"));
    EXPECT_TRUE(namesSoftwareRenderer("SOFTWARE"));
    EXPECT_FALSE(namesSoftwareRenderer(""));
    // The whole name has to match, so neither a prefix nor a longer word counts.
    EXPECT_FALSE(namesSoftwareRenderer("soft"));
    EXPECT_FALSE(namesSoftwareRenderer("softwarex"));
    EXPECT_FALSE(namesSoftwareRenderer("opengl"));
}
