#include "services/Cookie.h"

Cookie::Cookie(std::string name) : name_(std::move(name)), store_(rt::LocalStore::open(name_, "/")) {}

nlohmann::json Cookie::object() const {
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

nlohmann::json Cookie::get(const std::string& key) const {
    if (!isKeyExist(key)) return nullptr;
    return object().at(kPrefix + key);
}

bool Cookie::isKeyExist(const std::string& key) const {
    const auto o = object();
    const auto it = o.find(kPrefix + key);
    return it != o.end() && !it->is_null();
}

size_t Cookie::getSize() const {
    return store_.keys().empty() ? 0 : store_.size();
}

void Cookie::clear() {
    store_.clear();
    store_.flush();
}
