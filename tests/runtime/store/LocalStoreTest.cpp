/*
 * Checks the key-value store that keeps its contents as JSON files under the host's data
 * directory: what it writes, what it refuses, and how it recovers from damaged or half-written
 * files. A test opens a handle by name, changes values and flushes, then drops the stores held in
 * memory and opens again to see what reached the disk. The data directory, the open stores and the
 * log sink are shared by the whole process, so the fixture sets them before a test and resets them
 * after. Files planted by hand must be in place before their store is loaded. Captured log lines
 * count as results too.
 */
#include "runtime/store/LocalStore.h"
#include "runtime/core/Log.h"
#include "runtime/host/AppHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;
using rt::LocalStore;

namespace {

// Gives a test its own directory and a captured log. The data folder inside it is only named, not
// created, so a test that plants no file also checks that the first flush makes the folder.
struct StoreFixture : ::testing::Test {
    fs::path dir;
    // Lines from the log sink in the order they came. The sink's lambda points at this fixture, so
    // the destructor has to unset it before this vector goes.
    std::vector<std::string> log;
    StoreFixture() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string rather
        // than a literal.
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        rt::AppHost::instance().dataDir = (dir / "data").string();
        // A store left in memory by an earlier test would otherwise answer for the same name here.
        LocalStore::forgetAll();
        rt::Log::setSink([this](const std::string& l) { log.push_back(l); });
    }
    ~StoreFixture() override {
        rt::Log::setSink(nullptr);
        LocalStore::forgetAll();
        rt::AppHost::instance().dataDir.clear();
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path data() const { return dir / "data"; }
    // Reads the store as a fresh start of the game would.
    LocalStore reopen(const std::string& name, const std::string& path = "") {
        // Without this, open would return the store still in memory and the test would read back
        // its own values instead of the file. Changes not yet flushed are lost here, which the
        // crash tests rely on.
        LocalStore::forgetAll();
        return LocalStore::open(name, path);
    }
    // Writes the bytes unchanged because of the binary mode. The unnamed stream closes at the end
    // of its statement, so the file is complete when this returns.
    void writeFile(const fs::path& p, const std::string& s) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }
    // Searches everything logged since the test began, so a match may come from an earlier step.
    bool logged(const std::string& part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace

// The game's end writes what changed since it was read or written, and nothing else: every write syncs
// the disk twice, which the player would wait for.
TEST_F(StoreFixture, FlushAllWritesOnlyStoresWithChangesNotYetWritten) {
    // Counts flushes by their log line as a running total, so the checks below compare the totals
    // before and after a step.
    auto flushes = [&] {
        return std::count_if(log.begin(), log.end(), [](const std::string& l) {
            return l.find("store flushed") != std::string::npos;
        });
    };
    // Planted before the open, so the store starts out with a value that a later step can set
    // again unchanged.
    writeFile(LocalStore::fileFor(data(), "options"), R"({"face": true})");
    auto options = LocalStore::open("options");
    auto save = LocalStore::open("savegame");
    LocalStore::flushAll();
    EXPECT_EQ(flushes(), 0) << "as read";
    EXPECT_FALSE(fs::exists(LocalStore::fileFor(data(), "savegame"))) << "an empty store is not made a file";

    // One change and whether the flushAll after it should write. The text in what only labels a
    // failure.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool written;
    };
    // The steps build on each other and can't be reordered: _money becomes 400, so setting 400
    // again is no change; removing it leaves the store empty, so the clear that follows has
    // nothing to do. NaN is refused, which leaves the store as it was.
    const Step steps[] = {
        {"a value set", [&] { save.setInt("_money", 400); }, true},
        {"the same value again", [&] { save.setInt("_money", 400); }, false},
        {"a value read back as it was", [&] { options.setBool("face", true); }, false},
        {"a value changed", [&] { options.setBool("face", false); }, true},
        {"a key that is not there removed", [&] { save.remove("nothing"); }, false},
        {"a key removed", [&] { save.remove("_money"); }, true},
        {"an empty store cleared", [&] { save.clear(); }, false},
        {"a refused value", [&] { save.setNumber("x", NAN); }, false},
    };
    for (const Step& step : steps) {
        const auto before = flushes();
        step.change();
        LocalStore::flushAll();
        // Expecting exactly one also proves that the other, unchanged store was not written along
        // with it.
        EXPECT_EQ(flushes() - before, step.written ? 1 : 0) << step.what;
    }
    // A flush on a single handle must also mark the store as written, or flushAll would write the
    // same content a second time.
    save.setInt("_money", 1);
    ASSERT_TRUE(save.flush());
    const auto before = flushes();
    LocalStore::flushAll();
    EXPECT_EQ(flushes(), before) << "written already";
    EXPECT_EQ(reopen("savegame").getInt("_money"), 1);
}

// Uses values at the edges of their types, then reads them from the file through a new handle.
// False, zero and null are the values most easily confused with a missing key.
TEST_F(StoreFixture, TypedValuesSurviveAFlushAndAbsentIsNotNullFalseOrZero) {
    auto s = LocalStore::open("savegame");
    s.setBool("intro8_isShown", false);
    // Spelled as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    s.setInt("_money", -2147483647 - 1);
    // The largest 32-bit unsigned value; it does not fit a signed int, so it must not pass through
    // one on the way to the file or back.
    s.setUint("lev14", 4294967295u);
    s.setInt("zero", 0);
    s.setNumber("ratio", 0.4);
    s.setString("name", "Ré");
    s.setNull("nothing");
    s.setObject("cookie", json{{"key_lev14", true}, {"key_count", 3}});
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(logged("store flushed savegame"));

    auto r = reopen("savegame");
    EXPECT_EQ(r.getBool("intro8_isShown"), false);
    EXPECT_EQ(r.getInt("_money"), INT32_MIN);
    EXPECT_EQ(r.getUint("lev14"), 4294967295u);
    EXPECT_EQ(r.getInt("zero"), 0);
    // Exact equality is meant: the number's text in the file has to parse back to the very same
    // double.
    EXPECT_EQ(r.getNumber("ratio"), 0.4);
    EXPECT_EQ(r.getString("name"), "Ré");
    EXPECT_EQ(r.getObject("cookie")->at("key_count"), 3);

    // A stored null is present but has no typed value: has is true, while getBool gives nothing. A
    // missing key differs only in has.
    EXPECT_TRUE(r.has("nothing"));
    EXPECT_TRUE(r.isNull("nothing"));
    EXPECT_FALSE(r.getBool("nothing").has_value());
    EXPECT_FALSE(r.has("_levelPassedDLC"));
    EXPECT_FALSE(r.getInt("_levelPassedDLC").has_value());
    // The fallback is used because the key is missing; a stored zero or false is returned as it
    // is.
    EXPECT_EQ(r.getInt("_lastBet1Rac", 5), 5);
    EXPECT_TRUE(r.has("zero"));
    EXPECT_TRUE(r.has("intro8_isShown"));
}

TEST_F(StoreFixture, ValueOfTheWrongTypeReadsAsAbsentAndIsLogged) {
    // Each value just misses a type. 4294967296 is one more than the largest 32-bit unsigned
    // value, -1 has no unsigned form, 2.5 has a fraction, and [1] is an array where an object is
    // asked for. 7.0 is the exception: it is written as a fraction but is whole, so it reads as
    // the int 7.
    writeFile(
        LocalStore::fileFor(data(), "options"),
        R"({"flag": 1, "count": "3", "neg": -1, "big": 4294967296, "half": 2.5, "obj": [1], "whole": 7.0})");
    auto s = LocalStore::open("options");
    EXPECT_FALSE(s.getBool("flag").has_value());
    EXPECT_FALSE(s.getInt("count").has_value());
    EXPECT_FALSE(s.getUint("neg").has_value());
    // The same -1 that getUint rejects is a good int, so a failed read must leave the stored value
    // alone.
    EXPECT_EQ(s.getInt("neg"), -1);
    EXPECT_FALSE(s.getUint("big").has_value());
    EXPECT_FALSE(s.getInt("big").has_value());
    EXPECT_FALSE(s.getInt("half").has_value());
    EXPECT_EQ(s.getNumber("half"), 2.5);
    EXPECT_FALSE(s.getObject("obj").has_value());
    EXPECT_EQ(s.getInt("whole"), 7);
    // The fallback covers a value of the wrong type as well as a missing key.
    EXPECT_EQ(s.getInt("count", 9), 9);
    EXPECT_TRUE(logged("'count' holds \"3\""));
}

// A store is identified by name and local path together. Handles with both equal see each other's
// changes at once, without a flush.
TEST_F(StoreFixture, HandlesOnOneNameShareOneStoreLocalPathsSeparate) {
    auto a = LocalStore::open("countForAch", "/");
    auto b = LocalStore::open("countForAch", "/");
    auto other = LocalStore::open("countForAch");
    a.setBool("tutorCoin", true);
    EXPECT_EQ(b.getBool("tutorCoin"), true);
    EXPECT_FALSE(other.has("tutorCoin"));
    // Removal has to travel between handles just as setting does, here from b back to a.
    b.remove("tutorCoin");
    EXPECT_FALSE(a.has("tutorCoin"));
    ASSERT_TRUE(a.flush());
    // The local path becomes part of the file name and not a subfolder, so the file lies directly
    // in the data folder.
    EXPECT_EQ(a.file().parent_path(), data());
    EXPECT_TRUE(fs::exists(a.file()));
    EXPECT_NE(a.file(), other.file());
}

TEST_F(StoreFixture, StoreNamesBecomeSafeDistinctFileNames) {
    // The pairs are picked to collide under a careless scheme. If a slash became %2F but a percent
    // sign stayed as it is, "a/b" and "a%2Fb" would share a file. The two names of 500 and 501
    // characters differ only at the end, so plain truncation would merge them. The last name
    // passes its length of 8, since otherwise the string would stop at the zero byte.
    const std::vector<std::pair<std::string, std::string>> names{{"../../etc/passwd", ""},
                                                                 {"/", ""},
                                                                 {"a/b", ""},
                                                                 {"a%2Fb", ""},
                                                                 {"..", ""},
                                                                 {".", ""},
                                                                 {"", ""},
                                                                 {"x", "/"},
                                                                 {"x", "../up"},
                                                                 {"x@y", ""},
                                                                 {"x", "y"},
                                                                 {"~root", ""},
                                                                 {std::string(500, 'n'), ""},
                                                                 {std::string(500, 'n') + "2", ""},
                                                                 {std::string("nul\0byte", 8), ""}};
    std::set<fs::path> seen;
    for (auto& [name, path] : names) {
        fs::path f = LocalStore::fileFor(data(), name, path);
        EXPECT_EQ(f.parent_path(), data()) << name;
        // A leading dot would hide the file, and the names "." and ".." would mean folders.
        EXPECT_NE(f.filename().string()[0], '.') << name;
        // 255 bytes is the usual limit for one file name, and a longer one could not be created.
        EXPECT_LT(f.filename().string().size(), 255u) << name;
        // insert reports false in second when the path was already in the set, which means two
        // stores would overwrite each other.
        EXPECT_TRUE(seen.insert(f).second) << "collision for " << name;
    }
    auto s = LocalStore::open("../../escape", "/");
    s.setInt("v", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(dir / "escape.json"));
    EXPECT_TRUE(fs::exists(s.file()));
    EXPECT_EQ(reopen("../../escape", "/").getInt("v"), 1);
}

TEST_F(StoreFixture, BadFilesReadAsEmptyAndAreKeptBeside) {
    // These fail in different ways: no text at all, JSON cut inside a key, no JSON, valid JSON
    // whose top level is not an object, and raw bytes. The binary case passes its length of 4
    // because it begins with a zero byte.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"empty", ""},       {"truncated", R"({"_money": 12, "intro)"},   {"notjson", "money=12"},
        {"array", "[1, 2]"}, {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (auto& [name, content] : bad) {
        fs::path f = LocalStore::fileFor(data(), name);
        writeFile(f, content);
        auto s = LocalStore::open(name);
        EXPECT_TRUE(s.keys().empty()) << name;
        // Opening alone moves the file aside, before any flush, so a later write can't destroy the
        // only copy.
        EXPECT_FALSE(fs::exists(f)) << name;
        ASSERT_TRUE(fs::exists(f.string() + ".bad-1")) << name;
        std::ifstream kept(f.string() + ".bad-1", std::ios::binary);
        std::stringstream buf;
        buf << kept.rdbuf();
        // The kept copy must match byte for byte, so that whatever it held can still be looked at.
        EXPECT_EQ(buf.str(), content) << name;
        EXPECT_TRUE(logged(f.filename().string())) << name;
        // The game goes on and writes a good file.
        s.setInt("_money", 1);
        EXPECT_TRUE(s.flush());
    }
    // A second bad file does not overwrite the first one kept.
    fs::path f = LocalStore::fileFor(data(), "empty");
    // The loop left a good file here and a .bad-1 beside it. The store is also still in memory, so
    // only reopen makes the new damage visible.
    writeFile(f, "{");
    EXPECT_TRUE(reopen("empty").keys().empty());
    EXPECT_TRUE(fs::exists(f.string() + ".bad-2"));
}

TEST_F(StoreFixture, ClearRemoveSizeAndMissingDataDirectory) {
    // Three levels of folders are missing. Opening must cope with that, and the flush must create
    // them all.
    rt::AppHost::instance().dataDir = (dir / "not" / "yet" / "there").string();
    auto s = LocalStore::open("savegameDLC");
    EXPECT_EQ(s.size(), 2u); // "{}"
    s.setBool("intro9_isShown", true);
    // JSON has no way to write NaN, so the value is refused and the key is not even created.
    s.setNumber("nan", std::nan(""));
    EXPECT_FALSE(s.has("nan"));
    size_t one = s.size();
    s.setString("k", std::string(100, 'x'));
    // Grows by more than the 100 characters of the value, since the key and its punctuation count
    // as well.
    EXPECT_GT(s.size(), one + 100);
    ASSERT_TRUE(s.flush());
    // The size is that of the text as written to the file, in bytes, and not a count of keys.
    EXPECT_EQ(fs::file_size(s.file()), s.size());
    s.clear();
    EXPECT_TRUE(s.keys().empty());
    // Clearing a store that had values is a change, so the old values must also go from the file.
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(reopen("savegameDLC").keys().empty());
}

TEST_F(StoreFixture, FlushThatCannotWriteIsLoggedAndReportsFalse) {
    // A regular file stands where a parent folder is needed. Creating the data folder then fails
    // for every user, root included, which removing write permission would not ensure.
    writeFile(dir / "blocker", "a file where the directory should be");
    rt::AppHost::instance().dataDir = (dir / "blocker" / "data").string();
    auto s = LocalStore::open("savegame");
    s.setInt("_money", 5);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("flush failed"));
    EXPECT_EQ(s.getInt("_money"), 5) << "the values stay in memory";
}

// A child flushes new content in a loop and is killed at random moments; every time, the file on disk
// must hold exactly the old or the new content.
TEST_F(StoreFixture, KilledInTheMiddleOfAFlushLeavesOldOrNewContent) {
    const std::string pad(20000, 'p'); // big enough that a write takes a while
    {
        // The starting content. Here pad has no number after it, which is why the check below
        // treats n == 0 apart.
        auto s = LocalStore::open("savegame");
        s.setInt("n", 0);
        s.setString("pad", pad);
        ASSERT_TRUE(s.flush());
    }
    // The fixed seed repeats the same delays in every run, though the point where the child is hit
    // still depends on scheduling.
    std::mt19937 rng(1234);
    int lastSeen = 0, changes = 0;
    for (int round = 0; round < 40; ++round) {
        // Done before the fork, so the child inherits no store in memory and must read what the
        // killed child before it left on disk.
        LocalStore::forgetAll();
        // The child reports each finished flush on a pipe, so every round sees progress however slow
        // the build (sanitizers, a loaded machine) makes the child.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            // The child has its own copy of the log, which would grow with every flush and is
            // never looked at.
            rt::Log::setSink(nullptr);
            auto s = LocalStore::open("savegame");
            // If the value were lost, the child would count on from -1000 and store -999, which
            // the parent's comparison with lastSeen would catch.
            int n = s.getInt("n", -1000);
            // The loop has no exit, so the child can't return into the test framework and run the
            // remaining tests a second time; only the kill ends it.
            for (;;) {
                s.setInt("n", ++n);
                // Tying pad to n lets the parent see whether both values come from the same flush.
                s.setString("pad", pad + std::to_string(n));
                s.flush();
                [[maybe_unused]] auto w = ::write(progress[1], "f", 1);
            }
        }
        ::close(progress[1]);
        char flushed;
        // Waits for the first finished flush. The parent has closed its own writing end by now, so
        // if the child died early this read would return 0 instead of hanging.
        ASSERT_EQ(::read(progress[0], &flushed, 1), 1) << "round " << round;
        // A delay of 0 to 5 milliseconds spreads the kills over different stages of a flush.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 5000)(rng)));
        ::kill(child, SIGKILL);
        // The wait below both reaps the child and makes sure that it can write nothing more before
        // the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);

        auto r = reopen("savegame");
        auto n = r.getInt("n");
        ASSERT_TRUE(n.has_value()) << "round " << round;
        // The number may stay or rise but never fall, or a finished flush would have been undone.
        EXPECT_GE(*n, lastSeen);
        EXPECT_EQ(r.getString("pad"), *n == 0 ? pad : pad + std::to_string(*n)) << "round " << round;
        // Adds 1 when the number moved. The child starts at lastSeen and has flushed lastSeen + 1
        // before it is killed, so this should happen in each of the 40 rounds.
        changes += *n != lastSeen;
        lastSeen = *n;
        for (auto& e : fs::directory_iterator(data()))
            ASSERT_EQ(e.path().string().find(".bad-"), std::string::npos) << e.path();
        EXPECT_FALSE(fs::exists(r.file().string() + ".tmp")) << "a stale temporary file is cleared on load";
    }
    EXPECT_EQ(changes, 40) << "every round got at least one flush through";
}

// The deterministic half of the crash test: a flush cut short at any byte leaves only a partial temporary
// file, and the store still reads as the old content.
TEST_F(StoreFixture, TemporaryFileCutAtEveryOffsetLeavesTheOldContent) {
    auto s = LocalStore::open("options");
    s.setInt("volume", 3);
    ASSERT_TRUE(s.flush());
    // These two changes are never flushed. The first reopen drops them, so reading 3 proves that
    // the value came from the file.
    s.setInt("volume", 4);
    s.setString("lang", "en");
    std::string next = json{{"volume", 4}, {"lang", "en"}}.dump(1, '\t');
    fs::path tmp = s.file().string() + ".tmp";
    // Runs from the empty file up to and including the whole text. Even a complete temporary file
    // is not taken over, because only the finished flush puts it in the store's place.
    for (size_t cut = 0; cut <= next.size(); ++cut) {
        // Has to be written anew for each cut, since loading the store removes it.
        writeFile(tmp, next.substr(0, cut));
        auto r = reopen("options");
        ASSERT_EQ(r.getInt("volume"), 3) << "cut at " << cut;
        ASSERT_FALSE(r.has("lang"));
        ASSERT_FALSE(fs::exists(tmp));
    }
}

// Start-up clears the unfinished flush of every store, also of those the run opens late or never.
TEST_F(StoreFixture, LeftoversOfEveryStoreAreClearedWithoutOpeningIt) {
    const fs::path late = LocalStore::fileFor(data(), "countForDLC", "/");
    writeFile(late, R"({"cookie": {"key_cutscene7": 1}})");
    writeFile(late.string() + ".tmp", R"({"cookie": {"key_cut)");
    writeFile(data() / "savegame.json.tmp", "");
    writeFile(dir / "elsewhere.json", "kept");
    // A link with the name of a leftover. Following it would delete or change a file outside the
    // data folder.
    fs::create_symlink(dir / "elsewhere.json", data() / "options.json.tmp");
    // Ends in .tmp but not in .json.tmp, so it doesn't count as a leftover.
    writeFile(data() / "notes.tmp", "not a store's");
    writeFile(data() / "savegame.json.bad-1", "kept aside");
    fs::create_directories(data() / "odd.json.tmp");

    // No store has been opened, so the leftovers have to be found by the names in the folder.
    LocalStore::clearLeftovers();
    EXPECT_FALSE(fs::exists(late.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(data() / "savegame.json.tmp"));
    EXPECT_FALSE(fs::is_symlink(data() / "options.json.tmp"));
    EXPECT_TRUE(fs::exists(dir / "elsewhere.json")) << "a link goes, never what it points to";
    EXPECT_TRUE(fs::exists(data() / "notes.tmp"));
    EXPECT_TRUE(fs::exists(data() / "savegame.json.bad-1"));
    EXPECT_TRUE(fs::is_directory(data() / "odd.json.tmp")) << "no flush makes a folder";
    // The file name holds the local path first, with its slash escaped as %2F, then an @ and the
    // store's name.
    EXPECT_TRUE(logged("cleared the unfinished flush %2F@countForDLC.json.tmp"));
    // The finished file beside the leftover is untouched and still gives the older, complete
    // content.
    EXPECT_EQ(reopen("countForDLC", "/").getObject("cookie"), (json{{"key_cutscene7", 1}}));

    rt::AppHost::instance().dataDir = (dir / "none").string();
    LocalStore::clearLeftovers(); // a data folder not made yet: nothing to clear, nothing thrown
}

TEST_F(StoreFixture, NestingDeeperThanAnySavedValueSetsTheStoreAside) {
    // Repeats open and close around middle: depth 3 with brackets gives [[[]]]. Objects need a
    // middle, since the innermost key must have a value for the text to be valid JSON.
    auto nested = [](int depth, const std::string& open, const std::string& close,
                     const std::string& middle = "") {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += open;
        s += middle;
        for (int i = 0; i < depth; ++i)
            s += close;
        return s;
    };
    // The top object is one level: 31 arrays under a key fill the 32 allowed, 32 are one too many.
    const std::vector<std::pair<std::string, std::string>> deep{
        {"arrays", R"({"_money": 5, "lev": )" + nested(100000, "[", "]") + "}"},
        {"objects", R"({"x": )" + nested(50000, R"({"a": )", "}", "1") + "}"},
        {"cookieStore", R"({"cookie": {"key_ach": )" + nested(100000, "[", "]") + "}}"},
        {"oneTooMany", R"({"x": )" + nested(32, "[", "]") + "}"},
    };
    // The first three go so deep that code recursing once per level could run out of stack; the
    // last one is just past the limit.
    for (auto& [name, content] : deep) {
        // One case uses a local path, so the limit is seen to hold for those stores too.
        fs::path f = LocalStore::fileFor(data(), name, name == "cookieStore" ? "/" : "");
        writeFile(f, content);
        auto s = LocalStore::open(name, name == "cookieStore" ? "/" : "");
        EXPECT_TRUE(s.keys().empty()) << name;
        EXPECT_TRUE(fs::exists(f.string() + ".bad-1")) << name;
        EXPECT_TRUE(logged(f.filename().string() + " nests values deeper than 32 levels")) << name;
        s.setInt("_money", 1);
        EXPECT_TRUE(s.flush()) << name;
    }
    // The other side of the limit: 31 arrays and the top object make exactly 32 levels, which must
    // load and also be written again.
    writeFile(LocalStore::fileFor(data(), "deepest"), R"({"x": )" + nested(31, "[", "]") + "}");
    auto kept = LocalStore::open("deepest");
    EXPECT_TRUE(kept.has("x"));
    EXPECT_TRUE(kept.flush());
}

TEST_F(StoreFixture, SomethingOtherThanAFileInPlaceOfAStoreIsSetAsideUnread) {
    fs::path folder = LocalStore::fileFor(data(), "savegame");
    // The inner folder makes it non-empty, so a plain remove would fail and only a rename gets it
    // out of the way. It also creates the data folder, which mkfifo needs.
    fs::create_directories(folder / "inside");
    fs::path pipe = LocalStore::fileFor(data(), "options");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe opened for reading would wait for a writer for ever; the store must not.
    for (auto& [name, kind] : {std::pair{"savegame", "is a directory"}, {"options", "is a named pipe"}}) {
        auto s = LocalStore::open(name);
        EXPECT_TRUE(s.keys().empty()) << name;
        EXPECT_TRUE(logged(kind)) << name;
        // The logged reason must be the kind of entry, not a lack of content that was never read.
        EXPECT_FALSE(logged("is empty")) << name;
        s.setInt("_money", 7);
        ASSERT_TRUE(s.flush()) << name;
        EXPECT_TRUE(fs::is_regular_file(s.file())) << name;
        EXPECT_EQ(reopen(name).getInt("_money"), 7) << name;
    }
    // Both were moved with their kind unchanged, not deleted or copied.
    EXPECT_TRUE(fs::is_directory(folder.string() + ".bad-1"));
    EXPECT_TRUE(fs::is_fifo(pipe.string() + ".bad-1"));
    // A pipe left at the temporary name is not waited on either.
    auto s = LocalStore::open("savegame");
    // Made after the open, because loading clears leftovers and here the flush itself has to meet
    // the pipe.
    ASSERT_EQ(::mkfifo((s.file().string() + ".tmp").c_str(), 0600), 0);
    s.setInt("_money", 8);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(reopen("savegame").getInt("_money"), 8);
}

TEST_F(StoreFixture, ARepeatedKeyIsLoggedOnceNamingStoreAndKey) {
    writeFile(LocalStore::fileFor(data(), "savegame"),
              R"({"_money": 1, "cookie": {"key_a": 1, "key_a": 2}, "_money": 1234})");
    auto s = LocalStore::open("savegame");
    // The last value for a key wins, at the top level and inside an object.
    EXPECT_EQ(s.getInt("_money"), 1234);
    EXPECT_EQ(s.getObject("cookie")->at("key_a"), 2);
    // Loads the same file a second time. The counts below cover both loads, so a repeated warning
    // would make them 2.
    s = reopen("savegame");
    size_t money = 0, nested = 0;
    for (auto& l : log) {
        money += l.find("LocalStore 'savegame': key '_money' appears more than once") != std::string::npos;
        // A key inside an object is named by its path, with a dot between the levels.
        nested += l.find("key 'cookie.key_a' appears more than once") != std::string::npos;
    }
    EXPECT_EQ(money, 1u);
    EXPECT_EQ(nested, 1u);
    EXPECT_FALSE(fs::exists(s.file().string() + ".bad-1")) << "a repeated key is no damage";
}

TEST_F(StoreFixture, AHugeValueOfTheWrongTypeIsQuotedShort) {
    const std::string huge(2'000'000, '7');
    json many = json::array();
    // Long through its number of items rather than the size of any one, so shortening single
    // strings would not be enough.
    for (int i = 0; i < 100000; ++i)
        many.push_back(huge.substr(0, 20));
    // The name value starts with a two-byte UTF-8 character, so its byte and character positions
    // differ when the quote is cut.
    writeFile(LocalStore::fileFor(data(), "savegame"),
              json{{"_money", huge}, {"_progress", many}, {"name", "\xC3\xA9" + huge}}.dump());
    auto s = LocalStore::open("savegame");
    EXPECT_FALSE(s.getInt("_money").has_value());
    EXPECT_FALSE(s.getInt("_progress").has_value());
    EXPECT_FALSE(s.getInt("name").has_value());
    size_t warnings = 0;
    for (auto& l : log) {
        if (l.find("LocalStore 'savegame'") == std::string::npos) continue;
        ++warnings;
        // The bound applies to the whole line, however many megabytes the value has.
        EXPECT_LT(l.size(), 300u) << l.substr(0, 300);
        EXPECT_NE(l.find("read as absent"), std::string::npos) << l.substr(0, 300);
    }
    // One line for each of the three failed reads; loading the file itself must not warn.
    EXPECT_EQ(warnings, 3u);
    EXPECT_TRUE(logged("'_money' holds \"7777"));
    // The full size stands in for the part left out: bytes for a string, items for an array.
    EXPECT_TRUE(logged("(2000000 bytes)"));
    EXPECT_TRUE(logged("(100000 items)"));
}
