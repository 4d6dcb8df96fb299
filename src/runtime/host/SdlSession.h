#pragma once
// SDL_Init for the length of a scope.
#include <SDL.h>

#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace rt {

class SdlSession {
  public:
    explicit SdlSession(Uint32 flags) {
        if (SDL_Init(flags) != 0)
            throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    ~SdlSession() {
        keepLibrariesForTheLeakCheck();
        // A sound driver left up for the process's end (AudioOut::shutdownForExit) is not stopped here:
        // that waits for its device watcher.
        Uint32 left = SDL_WasInit(SDL_INIT_AUDIO);
        if (displayLeft_) left |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        if (left)
            SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~left);
        else
            SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // The window host's last step: the video driver, its windows and its connection to the display server
    // stay up for the process's end, which takes them down in one go. Only where the server takes back
    // all a client had when its connection closes (see leavesDisplayToProcessEnd).
    void leaveDisplayForExit() { displayLeft_ = true; }
    // X11 and Wayland servers destroy a client's windows, shared memory and grabs when it disconnects.
    // Other drivers (KMS/DRM restoring the console's mode, offscreen, dummy) are taken down here.
    static bool leavesDisplayToProcessEnd(const char* videoDriver) {
        return videoDriver &&
               (SDL_strcmp(videoDriver, "x11") == 0 || SDL_strcmp(videoDriver, "wayland") == 0);
    }

    // In the sanitizer build, every library loaded so far stays mapped to the end. SDL unloads the
    // drivers it opened (EGL, GL, Mesa) with a renderer or at SDL_Quit; their own memory would then lie
    // unreachable from any mapped library, and LeakSanitizer would report it from modules it can no
    // longer name. Kept mapped, their memory is reachable from their own data, and nothing of ours is
    // hidden. Called wherever SDL may let go of what it just loaded.
    static void keepLibrariesForTheLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && *info->dlpi_name)
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
#endif
    }

  private:
    bool displayLeft_ = false;
};

} // namespace rt
