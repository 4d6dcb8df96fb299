/*
 * Tests the application host's link opening, headless mode and stage settings. The host is a
 * single shared instance, so the fixture swaps in a recording URL opener and log sink, and puts
 * the state back afterwards. No test opens a real browser.
 */
#include "runtime/host/AppHost.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::AppHost;

namespace {
// The sink and opener capture this fixture, so the destructor must remove them; left in place,
// they would write to destroyed vectors in a later test.
struct HostFixture : ::testing::Test {
    AppHost& host = AppHost::instance();
    std::vector<std::string> log, opened;
    HostFixture() {
        rt::Log::setSink([this](const std::string& l) { log.push_back(l); });
        host.urlOpener = [this](const std::string& u) {
            opened.push_back(u);
            return true;
        };
        host.headless = false;
    }
    ~HostFixture() override {
        host.urlOpener = nullptr;
        host.headless = false;
        rt::Log::setSink(nullptr);
    }
};
} // namespace

TEST_F(HostFixture, OnlyWebAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.org/page?a=1&b=2", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\"; rm -rf ~", false},
        {" https://example.org", false},
        {"httpx://example.org", false},
    };
    // The scheme matches in either case, but needs something after it, and a space, newline or
    // quote anywhere refuses the address. A refused address must not reach the opener at all,
    // hence the count.
    for (auto& [url, ok] : cases) {
        opened.clear();
        EXPECT_EQ(host.openURL(url), ok) << url;
        EXPECT_EQ(opened.size(), ok ? 1u : 0u) << url;
    }
}

TEST_F(HostFixture, HeadlessRunsOnlyLogTheAddress) {
    host.headless = true;
    // Reports success although the opener is not called.
    EXPECT_TRUE(host.openURL("https://example.org/rate"));
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("https://example.org/rate"), std::string::npos);
}

TEST_F(HostFixture, QualityFrameRateKeepAwakeAndGcHintReachTheStage) {
    rt::Stage stage;
    rt::Stage::setCurrent(&stage);
    host.setRenderQuality("LOW");
    EXPECT_EQ(stage.quality, "low");
    // Names are accepted in any case and stored in lower case; an unknown one leaves the old
    // setting, as a zero frame rate does below.
    host.setRenderQuality("ultra");
    EXPECT_EQ(stage.quality, "low");
    host.setFrameRate(48);
    EXPECT_EQ(stage.frameRate(), 48);
    EXPECT_EQ(host.frameRate(), 48);
    host.setFrameRate(0);
    EXPECT_EQ(host.frameRate(), 48);
    host.keepAwake(true);
    EXPECT_TRUE(host.keptAwake());
    host.keepAwake(false);
    EXPECT_FALSE(host.keptAwake());
    host.gcHint();
    EXPECT_NE(log.back().find("gc hint"), std::string::npos);
    // Cleared before the local stage is destroyed. With no current stage the host reports 24, not
    // the 48 set earlier.
    rt::Stage::setCurrent(nullptr);
    EXPECT_EQ(host.frameRate(), 24);
}
