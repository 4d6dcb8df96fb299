#include "game/GameStores.h"

#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kStoreNames[] = {"savegame", "savegameDLC", "options"};

rt::LocalStore open(const std::string& store) { return rt::LocalStore::open(store); }

} // namespace

std::optional<nlohmann::json> GameStores::get(const std::string& store, const std::string& key) {
    nlohmann::json v = open(store).get(key);
    if (v.is_null()) return std::nullopt;
    return v;
}

std::optional<bool> GameStores::getBool(const std::string& store, const std::string& key) {
    const auto v = get(store, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<int> GameStores::getInt(const std::string& store, const std::string& key) {
    const auto v = get(store, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return std::nullopt; // also refuses NaN
    return static_cast<int>(d);
}

void GameStores::put(const std::string& store, const std::string& key, nlohmann::json value) {
    auto s = open(store);
    if (value.is_boolean()) {
        s.setBool(key, value.get<bool>());
    } else if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            s.setInt(key, static_cast<int32_t>(n));
        else
            s.setNumber(key, static_cast<double>(n));
    } else if (value.is_number()) {
        // A number a file cannot hold (NaN, infinity) leaves the key absent rather than stale.
        const double d = value.get<double>();
        if (std::isfinite(d))
            s.setNumber(key, d);
        else
            s.remove(key);
    } else if (value.is_string()) {
        s.setString(key, value.get<std::string>());
    } else if (value.is_object()) {
        s.setObject(key, value);
    } else if (value.is_null()) {
        s.setNull(key);
    } else {
        rt::Log::warnOnce("GameStores.put." + key, "store " + store + ": " + key + " cannot hold a list");
    }
}

void GameStores::flush(const std::string& store) { open(store).flush(); }

void GameStores::clear(const std::string& store) {
    open(store).clear();
    rt::Log::line("store", store + " cleared");
}

void GameStores::resetAll() {
    for (const char* name : kStoreNames) open(name).clear();
}
