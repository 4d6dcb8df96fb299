// The real game's sound, through SDL's disk audio driver: what the mixer hands the device lands in a file.
#include "support/Spawn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace hosttest;

namespace {
struct Heard {
    std::string log;
    size_t samples = 0;
    double loudestDb = -240; // RMS of the loudest tenth of a second
    int peak = 0;
};

// Headless frames run faster than real time, and synthesis takes as long as the machine makes it take:
// the caller lengthens the run until the menu track has been made and heard for a while.
Heard runMenu(const TempDir& dir, int frames) {
    const fs::path raw = dir / "out.raw";
    auto r = run({MARKSMAN_BINARY, "--headless", "--frames", std::to_string(frames), "--data-dir", "data",
                  "--log", "log.txt"},
                 dir.path(),
                 Env{{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()}, {"SDL_DISKAUDIODELAY"}});
    EXPECT_EQ(r.status, 0) << r.err;
    Heard h;
    h.log = readFile(dir / "log.txt");
    const std::string bytes = readFile(raw);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    h.samples = samples.size();
    const size_t window = 2 * 4410;
    double best = 0;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) {
            sum += double(samples[i]) * samples[i];
            h.peak = std::max(h.peak, std::abs(int(samples[i])));
        }
        best = std::max(best, std::sqrt(sum / window) / 32768);
    }
    h.loudestDb = 20 * std::log10(best + 1e-12);
    return h;
}
} // namespace

TEST(AudioHost, HeadlessMenuRunWritesTheMenuTrackToTheDiskDriver) {
    TempDir dir;
    Heard h;
    for (int frames : {480, 4800, 24000}) {
        h = runMenu(dir, frames);
        if (h.loudestDb > -35 && h.samples > 2u * 44100) break;
    }
    EXPECT_NE(h.log.find("audio opened disk"), std::string::npos) << h.log;
    EXPECT_NE(h.log.find("sound loop level20Music"), std::string::npos) << h.log;
    ASSERT_GT(h.samples, 2u * 44100) << "less than a second of output";
    EXPECT_GT(h.loudestDb, -35) << "no music reached the device";
    EXPECT_LT(h.peak, 32767) << "the mix clips";
}
