#pragma once
// SDL_Init for the length of a scope.
#include <SDL.h>

#include <stdexcept>
#include <string>

namespace rt {

class SdlSession {
  public:
    explicit SdlSession(Uint32 flags) {
        if (SDL_Init(flags) != 0)
            throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    ~SdlSession() {
        // A sound driver left up for the process's end (AudioOut::shutdownForExit) is not stopped here:
        // that waits for its device watcher.
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~SDL_INIT_AUDIO);
        else
            SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

} // namespace rt
