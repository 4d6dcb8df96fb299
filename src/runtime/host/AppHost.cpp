/*
 * Answers what the game asks of the device: SDL handles the screen saver and links, while the
 * current stage holds quality and frame rate. Without a stage, the frame rate reads as 24 and
 * setting it only logs a warning. A link must pass the address check before headless mode, the
 * replaceable opener or SDL gets its turn.
 */
#include "runtime/host/AppHost.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {
// Only `s` is lowered, so `prefix` must already be in lower case. The size test keeps the
// comparison from running past the end of `s`.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

// Only web addresses, and nothing a shell or a browser could read as a second argument or command.
bool acceptableURL(const std::string& url) {
    std::string scheme = startsWithNoCase(url, "https://")  ? "https://"
                         : startsWithNoCase(url, "http://") ? "http://"
                                                            : "";
    if (scheme.empty() || url.size() == scheme.size() || url.size() > 2048) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a byte from 0x80 up would be negative and fall under the 0x20 test.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' ||
               c == '>';
    });
}
} // namespace

AppHost& AppHost::instance() {
    static AppHost host;
    return host;
}

void AppHost::keepAwake(bool on) {
    // Remembered even before SDL's video is running, so keptAwake() reports the last request, not
    // what SDL did.
    keepAwake_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    Log::line("app", std::string("keep awake ") + (on ? "on" : "off"));
}

void AppHost::setRenderQuality(const std::string& q) {
    static const char* known[] = {"low", "medium", "high", "best"};
    std::string lower = q;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (std::find(std::begin(known), std::end(known), lower) == std::end(known)) {
        Log::warn("AppHost: unknown render quality '" + q + "' ignored");
        return;
    }
    // The stage gets the lower-case spelling, so "HIGH" is stored as "high".
    if (auto* s = Stage::current()) s->quality = lower;
}

double AppHost::frameRate() const {
    auto* s = Stage::current();
    return s ? s->frameRate() : 24;
}

void AppHost::setFrameRate(double fps) {
    if (auto* s = Stage::current())
        s->setFrameRate(fps);
    else
        Log::warn("AppHost: no stage to set the frame rate on");
}

void AppHost::gcHint() {
    Log::line("app", "gc hint");
}

bool AppHost::openURL(const std::string& url) {
    if (!acceptableURL(url)) {
        Log::warn("AppHost: refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Tested before urlOpener, so a replaced opener is not called in headless mode, yet the caller
    // still sees success.
    if (headless) {
        Log::line("app", "open url " + url + " (headless: not opened)");
        return true;
    }
    Log::line("app", "open url " + url);
    if (urlOpener) return urlOpener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn("AppHost: could not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace rt
