#include "game/GameStores.h"

#include "runtime/core/Log.h"

#include <map>

namespace {
std::map<std::string, nlohmann::json>& stores() {
    static std::map<std::string, nlohmann::json> s;
    return s;
}
} // namespace

std::optional<nlohmann::json> GameStores::get(const std::string& store, const std::string& key) {
    auto& all = stores();
    const auto it = all.find(store);
    if (it == all.end() || !it->second.contains(key) || it->second[key].is_null()) return std::nullopt;
    return it->second[key];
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
    stores()[store][key] = std::move(value);
}

void GameStores::flush(const std::string& store) {
    rt::Log::line("store", store + " flushed");
}

void GameStores::clear(const std::string& store) {
    stores()[store] = nlohmann::json::object();
    rt::Log::line("store", store + " cleared");
}

void GameStores::resetAll() {
    stores().clear();
}
