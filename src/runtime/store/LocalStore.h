#pragma once
// Named stores of typed values, one JSON file each in the data directory. Every handle on one name (and
// local path) shares one in-memory store. Absent is distinct from null, false and 0; a value of the wrong
// type reads as absent through the typed getters. A flush is atomic: the file on disk always holds the
// old or the new content.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class LocalStore {
  public:
    // `localPath` separates stores of the same name ("/" is just another scope, never the file system
    // root). The data directory is AppHost::instance().dataDir, or the XDG default when that is empty.
    static LocalStore open(const std::string& name, const std::string& localPath = "");
    // Writes every store with changes not yet written (the host calls it when the game quits); a store
    // as it was read, or as it was last written, is left alone.
    static void flushAll();
    // Forgets every open store without writing (tests, to read the files afresh).
    static void forgetAll();
    // Removes the temporary file of every store in the data directory, open or not: each is a flush that
    // never finished, beside a store file that is still whole. The host calls it at start-up.
    static void clearLeftovers();
    // A stored value as a warning quotes it: short, however big it is.
    static std::string shown(const nlohmann::json& value);
    // The file a store name maps to, under `dataDir`.
    static std::filesystem::path fileFor(const std::filesystem::path& dataDir, const std::string& name,
                                         const std::string& localPath = "");

    const std::string& name() const;
    bool has(const std::string& key) const; // present, whatever the value (null too)
    bool isNull(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<int32_t> getInt(const std::string& key) const;
    std::optional<uint32_t> getUint(const std::string& key) const;
    std::optional<int64_t> getInt64(const std::string& key) const;
    std::optional<double> getNumber(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<nlohmann::json> getObject(const std::string& key) const;
    // The raw value (null json when absent).
    nlohmann::json get(const std::string& key) const;

    bool getBool(const std::string& key, bool fallback) const { return getBool(key).value_or(fallback); }
    int32_t getInt(const std::string& key, int32_t fallback) const { return getInt(key).value_or(fallback); }
    uint32_t getUint(const std::string& key, uint32_t fallback) const {
        return getUint(key).value_or(fallback);
    }
    double getNumber(const std::string& key, double fallback) const {
        return getNumber(key).value_or(fallback);
    }

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int32_t v);
    void setUint(const std::string& key, uint32_t v);
    void setInt64(const std::string& key, int64_t v);
    void setNumber(const std::string& key, double v); // non-finite values are refused and logged
    void setString(const std::string& key, const std::string& v);
    void setObject(const std::string& key, const nlohmann::json& object); // must be a JSON object
    void setNull(const std::string& key);
    void remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;

    // Writes the store now. False (and logged) when it cannot be written.
    bool flush();
    // Bytes the store takes on disk.
    size_t size() const;
    const std::filesystem::path& file() const;

    struct Data;

  private:
    explicit LocalStore(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    void put(const std::string& key, nlohmann::json v);
    std::shared_ptr<Data> d_;
};

} // namespace rt
