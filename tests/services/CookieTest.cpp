/*
 * Checks Cookie, which keeps its entries in one JSON object inside a named rt::LocalStore, with
 * each key prefixed by "key_". put and remove write to the device at once, while putNoFlush
 * changes memory and leaves the writing to flushData. Two kinds of evidence are used: the
 * "flushed" lines in the log count the writes, and onDisk shows what was really written. Handles
 * opened on the same name share one store, so several tests look at it through a second handle.
 */
#include "services/Cookie.h"
#include "ServicesFixture.h"

#include <fstream>

namespace {
class CookieTest : public ServicesTest {
  protected:
    int flushes(const std::string& store) const { return logged("flushed " + store); }
    // What the store holds on disk, read afresh.
    nlohmann::json onDisk(const std::string& name) {
        // Without this, open could hand back the copy in memory and an entry that was never
        // flushed would look stored.
        rt::LocalStore::forgetAll();
        return rt::LocalStore::open(name, "/").get(Cookie::kDataKey);
    }
};
} // namespace

TEST_F(CookieTest, PutCreatesTheObjectWithPrefixedEntriesAndFlushesAtOnce) {
    Cookie c("countForAch");
    EXPECT_EQ(c.getName(), "countForAch");
    // Making a handle creates nothing; the store begins to exist with the first put.
    EXPECT_FALSE(c.isExist());
    EXPECT_EQ(c.getSize(), 0u);
    c.put("lev3", 1);
    EXPECT_EQ(flushes("countForAch"), 1);
    EXPECT_EQ(onDisk("countForAch"), nlohmann::json({{"key_lev3", 1}}));
    Cookie again("countForAch");
    // Opened after the stores were forgotten, so the object has to be read back and extended;
    // starting from an empty one would lose lev3.
    again.put("tutorCoin", 1);
    EXPECT_EQ(onDisk("countForAch"), nlohmann::json({{"key_lev3", 1}, {"key_tutorCoin", 1}}));
    EXPECT_TRUE(again.isExist());
    EXPECT_GT(again.getSize(), 0u);
}

TEST_F(CookieTest, KeysAreTakenAsTheyComeAndValuesAsStored) {
    Cookie c("myAch");
    const struct {
        std::string key;
        nlohmann::json value;
        std::string storedAs;
    } cases[] = {
        {"drive_cntCur", 7, "key_drive_cntCur"},
        {"hunt_active", true, "key_hunt_active"},
        {"key_x", 1, "key_key_x"}, // a caller's prefix gets the prefix again
        {"", 1, "key_"},
    };
    for (const auto& k : cases) {
        // onDisk forgets the stores on every pass, yet c stays in use: a handle has to go on
        // working after that.
        c.put(k.key, k.value);
        EXPECT_TRUE(c.isKeyExist(k.key)) << k.key;
        EXPECT_EQ(c.get(k.key), k.value) << k.key;
        // A missing entry reads as null here and so fails the comparison instead of throwing.
        EXPECT_EQ(onDisk("myAch").value(k.storedAs, nlohmann::json()), k.value) << k.key;
    }
    // Looks for "key_x", whereas the caller's "key_x" was stored as "key_key_x".
    EXPECT_FALSE(c.isKeyExist("x")) << "nothing is stripped";
}

TEST_F(CookieTest, NullAndMissingReadAsAbsentAndTheirRemovalWritesNothing) {
    Cookie c("countForDLC");
    c.put("cutscene7", nullptr);
    EXPECT_FALSE(c.isKeyExist("cutscene7"));
    EXPECT_TRUE(c.get("cutscene7").is_null());
    // Taken after the null was put, so that write isn't counted against the two removals.
    const int before = flushes("countForDLC");
    c.remove("cutscene7");
    c.remove("neverThere");
    EXPECT_EQ(flushes("countForDLC"), before);

    c.put("rateAppDLC", 1);
    c.remove("rateAppDLC");
    // One write for the put and one for the removal of an entry that was really there.
    EXPECT_EQ(flushes("countForDLC"), before + 2);
    EXPECT_FALSE(c.isKeyExist("rateAppDLC"));
    EXPECT_FALSE(onDisk("countForDLC").contains("key_rateAppDLC"));
}

TEST_F(CookieTest, HandlesOnOneNameShareOneStoreAtOnce) {
    Cookie first("countForAch");
    Cookie second("countForAch");
    Cookie other("countForDLC");
    first.put("cutscene2", 1);
    EXPECT_TRUE(second.isKeyExist("cutscene2"));
    EXPECT_FALSE(other.isKeyExist("cutscene2"));
}

TEST_F(CookieTest, BatchReachesTheDeviceOnlyAtTheClosingFlush) {
    Cookie c("myAch");
    c.putNoFlush("sim_cntCur", 0);
    c.putNoFlush("sim_active", false);
    // Reads go through the shared memory, so a batch is visible to the game before it is safe on
    // the device.
    EXPECT_TRUE(c.isKeyExist("sim_cntCur")) << "seen in memory at once";
    EXPECT_EQ(flushes("myAch"), 0);
    {
        std::ifstream f(rt::LocalStore::fileFor(dataDir, "myAch", "/"));
        EXPECT_FALSE(f.good()) << "nothing on the device yet";
    }
    c.flushData();
    EXPECT_EQ(flushes("myAch"), 1);
    EXPECT_EQ(onDisk("myAch"), nlohmann::json({{"key_sim_cntCur", 0}, {"key_sim_active", false}}));
}

TEST_F(CookieTest, ClearEmptiesTheWholeStoreAndTheNextPutStartsAgain) {
    Cookie c("countForAch");
    // A value beside the cookie object counts for the store's size too.
    auto raw = rt::LocalStore::open("countForAch", "/");
    raw.setInt("other", 5);
    // True through the raw value alone, before anything was put through the cookie.
    EXPECT_TRUE(c.isExist());
    c.put("lev5", 1);
    c.clear();
    EXPECT_FALSE(c.isExist());
    EXPECT_EQ(c.getSize(), 0u);
    EXPECT_FALSE(c.isKeyExist("lev5"));
    // clear() takes the neighbouring value with it, not just the cookie's own object.
    EXPECT_FALSE(raw.has("other"));
    c.put("lev12", 1);
    EXPECT_EQ(onDisk("countForAch"), nlohmann::json({{"key_lev12", 1}}));
}

TEST_F(CookieTest, TheDefaultNameIsTempCookieAndAWrongTypedObjectReadsAsEmpty) {
    EXPECT_EQ(Cookie().getName(), "tempCookie");
    auto raw = rt::LocalStore::open("rate", "/");
    raw.setString(Cookie::kDataKey, "not an object");
    Cookie c("rate");
    // The text in the object's place is treated as no entries at all, and the put that follows
    // replaces it with a proper object.
    EXPECT_FALSE(c.isKeyExist("rateAppYes"));
    c.put("rateAppYes", 1);
    EXPECT_TRUE(c.isKeyExist("rateAppYes"));
}

// A once-only mark of a type the game never writes still counts as set (so a damaged file never offers
// a once-only thing twice), and is said once, naming the store and the key.
TEST_F(CookieTest, AMarkOfAStrangeTypeCountsAndIsSaidOnce) {
    // The array and the text are the strange ones; 1, true and 2.0 pass without a message.
    Cookie c("countForAch");
    c.putNoFlush("rateAppYes", nlohmann::json::array({1}));
    c.putNoFlush("tutorCoin", "x");
    c.putNoFlush("lev3", 1);
    c.putNoFlush("cutscene0", true);
    c.putNoFlush("lev5", 2.0);
    // The second pass asks for the same marks again, which must not repeat the messages.
    for (int i = 0; i < 2; ++i)
        for (const char* k : {"rateAppYes", "tutorCoin", "lev3", "cutscene0", "lev5"})
            EXPECT_TRUE(c.isKeyExist(k)) << k;
    EXPECT_EQ(
        logged("Cookie 'countForAch': 'rateAppYes' holds [1], not a mark the game writes; taken as set"), 1);
    EXPECT_EQ(logged("Cookie 'countForAch': 'tutorCoin' holds \"x\", not a mark"), 1);
    EXPECT_EQ(logged("not a mark the game writes"), 2);
    EXPECT_EQ(c.get("tutorCoin"), "x") << "read as stored";
}
