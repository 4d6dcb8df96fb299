/*
 * Keeps named JSON values in one local store, as prefixed members of a single object under
 * kDataKey. Nothing is cached: reads fetch that object, and set and remove fetch it, change it and
 * write it back whole. Several putNoFlush calls can share one flushData.
 */
#include "services/Cookie.h"

#include "runtime/core/Log.h"

#include <cmath>

// name has been moved from by the time the store opens, so name_ is used, and it must be declared
// ahead of store_.
Cookie::Cookie(std::string name) : name_(std::move(name)), store_(rt::LocalStore::open(name_, "/")) {}

nlohmann::json Cookie::object() const {
    // A store without the object reads as an empty one, so the first set creates it.
    return store_.getObject(kDataKey).value_or(nlohmann::json::object());
}

void Cookie::set(const std::string& key, const nlohmann::json& value) {
    auto o = object();
    o[kPrefix + key] = value;
    store_.setObject(kDataKey, o);
}

void Cookie::put(const std::string& key, const nlohmann::json& value) {
    set(key, value);
    store_.flush();
}

void Cookie::putNoFlush(const std::string& key, const nlohmann::json& value) {
    set(key, value);
}

void Cookie::flushData() {
    store_.flush();
}

void Cookie::remove(const std::string& key) {
    if (!isKeyExist(key)) return;
    auto o = object();
    o.erase(kPrefix + key);
    store_.setObject(kDataKey, o);
    store_.flush();
}

nlohmann::json Cookie::entry(const std::string& key) const {
    const auto o = object();
    const auto it = o.find(kPrefix + key);
    // Null stands for a missing key, so a stored null cannot be told from none.
    return it == o.end() ? nlohmann::json() : *it;
}

nlohmann::json Cookie::get(const std::string& key) const {
    return entry(key);
}

// Presence counts, not truth: a stored false or 0 also gives true.
bool Cookie::isKeyExist(const std::string& key) const {
    const auto v = entry(key);
    if (v.is_null()) return false;
    // 1 and 1.0 are whole, 1.5 is not. The finite test is needed because infinity equals its own
    // floor.
    const bool whole = v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                                 v.get<double>() == std::floor(v.get<double>()));
    if (!v.is_boolean() && !whole)
        rt::Log::warnOnce("Cookie." + name_ + "." + key, "Cookie '" + name_ + "': '" + key + "' holds " +
                                                             rt::LocalStore::shown(v) +
                                                             ", not a mark the game writes; taken as set");
    return true;
}

size_t Cookie::getSize() const {
    return store_.keys().empty() ? 0 : store_.size();
}

void Cookie::clear() {
    store_.clear();
    store_.flush();
}
