/*
 * Reads and writes saved values through typed keys, so a damaged file cannot bring a wrong type or
 * an out-of-range number into the game. Each call opens its store anew by name, so the code relies
 * on handles of one name sharing their contents: flush() works on another handle than the put()
 * before it. put() does not flush; callers do that once their changes are complete. putRaw() and
 * getRaw() go around the keys' types and ranges.
 */
#include "game/GameStores.h"

#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array kStores = {Store::Save, Store::SaveDLC, Store::Options};

rt::LocalStore open(Store s) {
    return rt::LocalStore::open(GameStores::name(s));
}

std::string where(Store s, std::string_view key) {
    return std::string("store ") + GameStores::name(s) + ": " + std::string(key);
}

// The id is made of store and key without the message, so a key's type and range warnings share
// one id.
void warnOnce(Store s, std::string_view key, const std::string& what) {
    rt::Log::warnOnce("GameStores." + std::string(GameStores::name(s)) + "." + std::string(key),
                      where(s, key) + " " + what);
}

} // namespace

BoolKey Keys::introShown(int n) {
    // A BoolKey holds only a view of its name, so the strings are kept in a static array; a local
    // string would leave the returned key dangling.
    static const std::array<std::string, 10> names = [] {
        std::array<std::string, 10> a;
        for (int i = 0; i < 10; ++i)
            a[static_cast<size_t>(i)] = "intro" + std::to_string(i) + "_isShown";
        return a;
    }();
    // Out-of-range numbers use the nearest name: -1 gives intro0_isShown, 12 gives intro9_isShown.
    const size_t i = static_cast<size_t>(std::clamp(n, 0, 9));
    return {n >= 7 ? Store::SaveDLC : Store::Save, names[i]};
}

// The key borrows the name, so its characters must outlive the key.
BoolKey Keys::weapon(std::string_view name) {
    return {Store::Save, name};
}

const char* GameStores::name(Store s) {
    switch (s) {
    case Store::Save:
        return "savegame";
    case Store::SaveDLC:
        return "savegameDLC";
    case Store::Options:
        return "options";
    }
    return "savegame";
}

std::optional<bool> GameStores::get(const BoolKey& key) {
    const nlohmann::json v = open(key.store).get(std::string(key.name));
    if (v.is_null()) return std::nullopt;
    if (!v.is_boolean()) {
        warnOnce(key.store, key.name,
                 std::string("holds a ") + v.type_name() + ", not true or false: ignored");
        return std::nullopt;
    }
    return v.get<bool>();
}

std::optional<int64_t> GameStores::get(const IntKey& key) {
    const nlohmann::json v = open(key.store).get(std::string(key.name));
    if (v.is_null()) return std::nullopt;
    // A double cannot hold 2^63 - 1 exactly, so the upper bound is tested with >= against 2^63.
    // The lower bound, -2^63, is exact and still allowed, hence the plain < there.
    constexpr double kTop = 9223372036854775808.0; // 2^63: no int64 reaches it
    std::optional<int64_t> n;
    bool beyond = false; // past what 64 bits hold: outside every key's range
    // Tested first because is_number_integer() is also true for unsigned numbers, and a value
    // above the int64 maximum would turn negative if read as signed.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        beyond = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        n = beyond ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
        n = v.get<int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // A float counts when it is whole: 3.0 reads as 3, while 3.5 leaves n empty and is ignored
        // below.
        if (std::isfinite(d) && d == std::floor(d)) {
            beyond = d >= kTop || d < -kTop;
            n = d >= kTop   ? std::numeric_limits<int64_t>::max()
                : d < -kTop ? std::numeric_limits<int64_t>::min()
                            : static_cast<int64_t>(d);
        }
    }
    if (!n) {
        warnOnce(key.store, key.name,
                 std::string("holds ") + (v.is_number() ? "a number" : v.type_name()) +
                     " that is no whole number: ignored");
        return std::nullopt;
    }
    // The beyond flag matters for keys with the full 64-bit range, such as the last bets: there
    // the held value passes both comparisons and the change would go unlogged.
    if (beyond || *n < key.min || *n > key.max) {
        warnOnce(key.store, key.name,
                 "holds a value outside " + std::to_string(key.min) + ".." + std::to_string(key.max) +
                     ": held within");
        return std::clamp(*n, key.min, key.max);
    }
    return n;
}

bool GameStores::has(Store s, std::string_view key) {
    return !open(s).get(std::string(key)).is_null();
}

void GameStores::put(const BoolKey& key, bool value) {
    open(key.store).setBool(std::string(key.name), value);
}

void GameStores::put(const IntKey& key, int64_t value) {
    const int64_t held = std::clamp<int64_t>(value, key.min, key.max);
    open(key.store).setInt64(std::string(key.name), held);
}

bool GameStores::flush(Store s) {
    return open(s).flush();
}

void GameStores::clear(Store s) {
    open(s).clear();
    rt::Log::line("store", std::string(name(s)) + " cleared");
}

void GameStores::putRaw(Store s, std::string_view key, const nlohmann::json& value) {
    auto st = open(s);
    const std::string k(key);
    // Integers that fit int64 stay integers; a larger unsigned one falls through to the double
    // branch. Arrays and null end in the last branch and are stored as null.
    if (value.is_boolean())
        st.setBool(k, value.get<bool>());
    else if (value.is_number_integer() &&
             (!value.is_number_unsigned() ||
              value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
        st.setInt64(k, value.get<int64_t>());
    else if (value.is_number() && std::isfinite(value.get<double>()))
        st.setNumber(k, value.get<double>());
    else if (value.is_number())
        st.remove(k); // a file cannot hold it: absent rather than stale
    else if (value.is_string())
        st.setString(k, value.get<std::string>());
    else if (value.is_object())
        st.setObject(k, value);
    else
        st.setNull(k);
}

nlohmann::json GameStores::getRaw(Store s, std::string_view key) {
    return open(s).get(std::string(key));
}

void GameStores::resetAll() {
    for (const Store s : kStores)
        open(s).clear();
}
