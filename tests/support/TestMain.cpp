#include "runtime/core/Log.h"
#include "runtime/host/AppHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No window and no sound card unless a test asks for a driver itself.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    rt::Log::setQuietStderr(true);
    // Stores written by tests stay in a folder of this run, never in the user's data directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-test-XXXXXX").string();
    const char* dir = ::mkdtemp(pattern.data());
    if (dir) rt::AppHost::instance().dataDir = dir;
    int rc = RUN_ALL_TESTS();
    if (dir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return rc;
}
