#pragma once
// A named persistent store for achievements and once-only marks. Every value lives under "key_" + key in
// one object "cookie" of the store, so a cookie store never collides with the game's own save keys.
// Handles on one name share one store; nothing in the game clears one.
#include "runtime/store/LocalStore.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

class Cookie {
  public:
    explicit Cookie(std::string name = "tempCookie");

    const std::string& getName() const { return name_; }
    // Writes and flushes at once.
    void put(const std::string& key, const nlohmann::json& value);
    // The batch form: the change reaches the device at the next flushData.
    void putNoFlush(const std::string& key, const nlohmann::json& value);
    void flushData();
    // Deletes and flushes; a key that is not there writes nothing.
    void remove(const std::string& key);
    // The value, or null when absent (a stored null reads as absent too).
    nlohmann::json get(const std::string& key) const;
    // A once-only mark: any value but null counts; one that is neither true/false nor a whole number
    // (what the game stores) still counts, and is said once.
    bool isKeyExist(const std::string& key) const;
    bool isExist() const { return getSize() != 0; }
    // The whole store's size, not only the cookie object; 0 when it holds nothing.
    size_t getSize() const;
    void clear();

    // The stores the game keeps: achievements, and the once-only marks of the story and the chapter.
    static constexpr const char* kAchievements = "myAch";
    static constexpr const char* kCountForAch = "countForAch";
    static constexpr const char* kCountForDLC = "countForDLC";

    static constexpr const char* kDataKey = "cookie";
    static constexpr const char* kPrefix = "key_";

  private:
    nlohmann::json object() const;
    // The entry under the key, null when absent or null.
    nlohmann::json entry(const std::string& key) const;
    void set(const std::string& key, const nlohmann::json& value);

    std::string name_;
    rt::LocalStore store_;
};
