/*
 * Checks which folders GameHost picks for saved data and art. A folder given in the options wins;
 * for data, an absolute XDG_DATA_HOME comes next and then HOME. EnvVar sets the variables for a
 * scope and puts them back, so the result does not depend on the machine's own settings.
 */
#include "runtime/host/GameHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using rt::GameHost;
using rt::HostOptions;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
  public:
    // Copies the old value, since the pointer from getenv may not survive setenv. The name is kept
    // as a bare pointer and must outlive the object.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(GameHost, DataDirectoryFollowsTheCommandLineThenXdgThenHome) {
    HostOptions o;
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(GameHost::dataDirectory(o), "/data/xdg/marksman");
        o.dataDir = "/given";
        EXPECT_EQ(GameHost::dataDirectory(o), "/given");
        o.dataDir.clear();
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/xdg"); // not absolute: ignored, as XDG says
        EXPECT_EQ(GameHost::dataDirectory(o), "/home/player/.local/share/marksman");
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(GameHost::dataDirectory(o), "/home/player/.local/share/marksman");
}

TEST(GameHost, ArtDirectoryIsTheGivenOneElseTheBuiltInOne) {
    HostOptions o;
    EXPECT_EQ(GameHost::artDirectory(o), std::filesystem::path(MARKSMAN_ART_DIR));
    o.artDir = "/some/art";
    EXPECT_EQ(GameHost::artDirectory(o), "/some/art");
}
