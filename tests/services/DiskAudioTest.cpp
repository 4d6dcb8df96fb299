// The menu track through SDL's disk audio driver: what the mixer writes carries the music.
#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/core/Log.h"
#include "services/musicEnv.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(DiskAudio, TheMenuTrackReachesTheDeviceWithSignal) {
    const auto file =
        std::filesystem::temp_directory_path() / ("marksman-disk-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    rt::Log::setQuietStderr(true);

    rt::ArtLibrary lib;
    {
        std::ifstream in(std::filesystem::path(MARKSMAN_ART_DIR) / "music.json");
        const auto doc = nlohmann::json::parse(in);
        // Only the menu track, so the worker has nothing else to render.
        lib.loadJson({{"music", {{"level20Music", doc["music"]["level20Music"]}}}});
    }
    {
        rt::AudioOut audio;
        audio.start(lib, rt::AudioOut::Mode::Device);
        ASSERT_EQ(audio.backend().name(), "sdl_mixer") << "the disk driver did not open";
        rt::AudioOut::setCurrent(&audio);
        musicEnv::reset();
        musicEnv::init();
        musicEnv::volFadeSpeed = 0.05;
        musicEnv::fadeTo("level20");
        musicEnv::vol = 0.7;
        for (int i = 0; i < 14; ++i)
            musicEnv::fadeTick();
        ASSERT_FALSE(musicEnv::fading());
        // Synthesis takes as long as the machine makes it take; the playback that follows is what counts.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!audio.ready("level20Music") && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(audio.ready("level20Music")) << "the menu track was never synthesised";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        musicEnv::reset();
        rt::AudioOut::setCurrent(nullptr);
        audio.shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // 16-bit stereo at 44.1 kHz: over a second of it.
    ASSERT_GT(bytes.size(), 4u * 44100) << "the driver wrote almost nothing";
    // The last second: the driver wrote silence while the track was still being made.
    const size_t lastSecond = 4u * 44100;
    std::vector<int16_t> samples(lastSecond / 2);
    std::memcpy(samples.data(), bytes.data() + bytes.size() - lastSecond, lastSecond);
    double peak = 0, sum = 0;
    for (auto v : samples) {
        peak = std::max(peak, std::abs(v / 32768.0));
        sum += (v / 32768.0) * (v / 32768.0);
    }
    const double rmsDb = 20 * std::log10(std::sqrt(sum / samples.size()) + 1e-12);
    EXPECT_GT(rmsDb, -40) << "no music in what the device got";
    EXPECT_LT(peak, 1.0) << "the mix clips";
}
