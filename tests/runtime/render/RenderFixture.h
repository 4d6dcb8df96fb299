#pragma once
// A renderer on a small surface, and pixel reads from it: the software compositor the headless host
// uses, or (BothCompositors) each test once on it and once on SDL's software renderer, as a window
// draws through SDL_Renderer.
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace rttest {

struct Rgb {
    int r, g, b;
};

inline Rgb rgbOf(uint32_t argb) {
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

inline ::testing::AssertionResult near(Rgb got, uint32_t want, int tol = 2) {
    Rgb w = rgbOf(want);
    if (std::abs(got.r - w.r) <= tol && std::abs(got.g - w.g) <= tol && std::abs(got.b - w.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << w.r << "," << w.g << "," << w.b << ")";
}

enum class Backend { Software, SdlRenderer };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Software ? "Software" : "SdlRenderer";
}

class RenderFixture : public ::testing::Test {
  protected:
    virtual Backend backend() const { return Backend::Software; }

    void SetUp() override { open(480, 320); }
    void TearDown() override { close(); }

    void open(int w, int h) {
        close();
        rt::installTextMeasurer();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        if (backend() == Backend::SdlRenderer) {
            sdl = SDL_CreateSoftwareRenderer(surface);
            ASSERT_NE(sdl, nullptr);
            renderer = std::make_unique<rt::Renderer>(sdl);
        } else {
            renderer = std::make_unique<rt::Renderer>(surface);
        }
        stage = std::make_shared<rt::Stage>();
        renderer->setOutputSize(w, h, *stage);
        renderer->setClearColor(0xFFFFFF);
    }
    void close() {
        renderer.reset(); // its textures go before the SDL renderer
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
    }

    void draw() { renderer->render(*stage); }
    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    Rgb at(int x, int y) const { return rgbOf(pixel(x, y)); }
    using Output = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    // An output of the fixture's size, for a second renderer of the same stage.
    Output outputLike() const {
        return Output(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888),
                      SDL_FreeSurface);
    }
    // Pixels of the output that differ from `other`'s, of the same size.
    size_t differsFrom(const SDL_Surface& other) const {
        size_t differ = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                differ +=
                    static_cast<const uint32_t*>(other.pixels)[y * (other.pitch / 4) + x] != pixel(x, y);
        return differ;
    }
    // Pixels of the output that differ from what a fresh renderer, rasterising everything now, draws of
    // the same stage.
    size_t differsFromFresh() const {
        Output fresh = outputLike();
        {
            rt::Renderer now(fresh.get());
            now.setOutputSize(surface->w, surface->h, *stage);
            now.setClearColor(0xFFFFFF);
            now.render(*stage);
        }
        return differsFrom(*fresh);
    }
    // Pixels in [x0, x1) x [y0, y1) that differ from the background.
    int inked(int x0, int y0, int x1, int y1, uint32_t background = 0xFFFFFF) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(at(x, y), background, 8)) ++n;
        return n;
    }

    std::shared_ptr<rt::DisplayNode> add(std::shared_ptr<rt::DisplayNode> n) {
        stage->addChild(n);
        return n;
    }
    std::shared_ptr<rt::DisplayNode> rect(double x, double y, double w, double h, uint32_t rgb,
                                          double alpha = 1) {
        auto n = std::make_shared<rt::DisplayNode>();
        n->graphics().beginFill(rgb, alpha);
        n->graphics().drawRect(x, y, w, h);
        n->graphics().endFill();
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<rt::Renderer> renderer;
    std::shared_ptr<rt::Stage> stage;
};

class BothCompositors : public RenderFixture, public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
};

} // namespace rttest
