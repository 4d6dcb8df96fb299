/*
 * Keeps key-value stores as JSON objects in memory and writes them back to files on flush. open()
 * maps a name and local path to a file, looks that file up in a process-wide registry and reads it
 * only if no entry exists, so later handles share the same Data. Typed getters look up the key,
 * check the stored type and hand mismatches to wrongType(); setters go through put(), which marks
 * the store as changed. flush() serialises the object and passes it to atomicWrite(), while
 * flushAll() visits only changed stores. A file that cannot be used is renamed aside, and the
 * store starts empty.
 */
#include "runtime/store/LocalStore.h"

#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"
#include "runtime/host/AppHost.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace rt {

// The state behind the handles, held by shared_ptr in both the registry and each LocalStore, so it
// outlives forgetAll() for as long as a handle remains.
struct LocalStore::Data {
    std::string name, localPath;
    fs::path file;
    // Stays a JSON object: load() returns an object on each path and clear() puts in a new one.
    // The lookups and the next read of the file rely on that.
    json values = json::object();
    bool changed = false; // since it was read or last written
};

namespace {

// Keyed by the full file path rather than the store name, so the same name under another local
// path or data directory is a separate entry.
std::map<std::string, std::shared_ptr<LocalStore::Data>>& registry() {
    static std::map<std::string, std::shared_ptr<LocalStore::Data>> r;
    return r;
}

// Tries the host's directory, then XDG_DATA_HOME, then HOME, and last a directory relative to the
// working directory. A variable that is set but empty counts as unset. It is worked out afresh on
// each call, so a changed dataDir affects stores opened afterwards.
fs::path dataDirectory() {
    const std::string& dir = AppHost::instance().dataDir;
    if (!dir.empty()) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "marksman";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "marksman";
    return fs::path("marksman-data");
}

// Letters, digits, '_' and '-' stay; everything else (path separators, dots that could make "..", '@'
// that joins the local path to the name) becomes %XX, so no name can leave the data directory.
std::string encode(const std::string& s) {
    // A lone "%" cannot come from any other input, because a real '%' is written as "%25". The
    // empty name therefore gets a file of its own.
    if (s.empty()) return "%";
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            // Works byte by byte with two hex digits: '.' is 0x2E, so "a.b" becomes "a%2Eb". A
            // multi-byte UTF-8 character turns into one %XX per byte.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // Long results keep 140 characters plus "~" and at most 16 hex digits, 157 in all. The hash
    // covers the whole original text, so names that differ only after the cut still get different
    // tails, barring a hash collision. '~' is itself encoded as "%7E", so a shortened name cannot
    // equal an unshortened one.
    if (out.size() > 160) {
        uint64_t h = 1469598103934665603ull; // FNV-1a: stable across runs and builds
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        std::ostringstream tail;
        tail << std::hex << h;
        out = out.substr(0, 140) + "~" + tail.str();
    }
    return out;
}

// Sits in the same directory as the store file, which keeps the rename in atomicWrite() within one
// file system. clearLeftovers() looks for this ending, so the two must change together.
fs::path tempFor(const fs::path& file) {
    return fs::path(file.string() + ".tmp");
}

// Moves an unusable file to the first free ".bad-N" name, so the next flush does not replace it
// and earlier kept files are not overwritten. With ".bad-1" present, the file becomes ".bad-2".
void keepBadFile(const fs::path& file, const std::string& why) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path bad = file.string() + ".bad-" + std::to_string(n);
        if (fs::exists(bad, ec)) continue;
        fs::rename(file, bad, ec);
        Log::warn("LocalStore: " + file.string() + " " + why + "; starting empty, kept as " +
                  bad.filename().string() + (ec ? " (rename failed: " + ec.message() + ")" : ""));
        return;
    }
    Log::warn("LocalStore: " + file.string() + " " + why + "; starting empty");
}

// Far deeper than any saved value nests; a deeper file is damage (or an attack), and reading it whole
// would take recursion as deep as the file.
constexpr int kMaxDepth = 32;

// Not derived from json::exception, so parse() can tell its own depth limit from a syntax error.
struct TooDeep {};

struct Parsed {
    json doc;
    std::string problem; // why the file is set aside; empty when it parsed
    std::vector<std::string> duplicates;
};

// Parses the text while a callback follows the nesting, which lets it stop at the depth limit and
// notice repeated keys that the finished document no longer shows. Failures come back in
// `problem`; no JSON exception leaves it.
Parsed parse(const std::string& text) {
    Parsed p;
    if (text.empty()) {
        p.problem = "is empty";
        return p;
    }
    // One entry per object or array still open. `keys` holds the names met so far in that object
    // alone, so the same key in two sibling objects is no duplicate.
    struct Open {
        bool object;
        std::set<std::string> keys;
        std::string key;
    };
    std::vector<Open> open;
    // Builds the path from the current key of each open level: for {"a":[{"b":1,"b":2}]} the
    // second "b" is reported as "a[].b".
    auto where = [&] {
        std::string path;
        for (const auto& o : open)
            path += o.object ? (path.empty() ? "" : ".") + o.key : "[]";
        return path;
    };
    using Event = json::parse_event_t;
    auto cb = [&](int depth, Event ev, json& parsed) {
        if (ev == Event::object_start || ev == Event::array_start) {
            // The outermost value arrives with depth 0, so 32 nested levels pass and the 33rd
            // throws.
            if (depth >= kMaxDepth) throw TooDeep{};
            open.push_back({ev == Event::object_start, {}, {}});
        } else if (ev == Event::object_end || ev == Event::array_end) {
            open.pop_back();
        } else if (ev == Event::key && !open.empty()) {
            Open& o = open.back();
            // Stored before the duplicate check because where() reads it, and kept while the key's
            // value is parsed so that deeper paths can include it.
            o.key = parsed.get<std::string>();
            if (!o.keys.insert(o.key).second) p.duplicates.push_back(where());
        }
        return true;
    };
    try {
        p.doc = json::parse(text, cb);
    } catch (const TooDeep&) {
        p.problem = "nests values deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const json::exception&) {
        p.problem = "is not valid JSON";
    }
    // Checked only when parsing succeeded, so the earlier reason is not overwritten. Valid JSON
    // such as [1] or 5 is refused here, because a store needs keys.
    if (p.problem.empty() && !p.doc.is_object()) p.problem = "does not hold an object";
    return p;
}

// Returns the store's object, or an empty one when the file is missing or unusable. A missing file
// is the normal first run and is not logged; an unusable one is set aside with a warning.
json load(const fs::path& file, const std::string& name) {
    std::error_code ec;
    fs::remove(tempFor(file), ec); // a flush that never finished: the old file is still whole
    RegularFile::Contents c = RegularFile::read(file);
    if (!c.exists) return json::object();
    if (!c.problem.empty()) {
        keepBadFile(file, c.problem);
        return json::object();
    }
    Parsed p = parse(c.text);
    if (!p.problem.empty()) {
        keepBadFile(file, p.problem);
        return json::object();
    }
    // JSON lets a key repeat; the last value stands, as any reader of the file would take it.
    for (const auto& key : p.duplicates)
        Log::warnOnce("LocalStore.duplicate." + name + "." + key,
                      "LocalStore '" + name + "': key '" + key + "' appears more than once in " +
                          file.string() + "; the last value is used");
    // p.doc is a member, not a local variable, so without std::move the whole document would be
    // copied.
    return std::move(p.doc);
}

// write() may take only part of the data, so the loop continues from `done`. An interrupted call
// (EINTR) is simply repeated, and other errors leave errno for the caller's message.
bool writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a temporary file, syncs it, renames it over the store file, then syncs the directory.
// Until the rename the old file is untouched, so a failure before it costs only the new content.
bool atomicWrite(const fs::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    fs::path tmp = tempFor(file);
    // Whatever stands at the temporary name goes first: a link is never written through and a pipe
    // never waited on.
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if something reappears at the name after the unlink. Mode 0600
    // limits the file to its user, and the rename carries that mode over to the store file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    // The content must be on disk before the rename. Otherwise a crash could leave the store's
    // name pointing at a file whose data was not written out.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // Saved here because close() may change errno.
    int err = errno;
    // close() stands first in the condition so that the descriptor is released even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error = "cannot write " + tmp.string() + ": " + std::strerror(err);
        fs::remove(tmp, ec);
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot rename over " + file.string() + ": " + std::strerror(errno);
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself must reach the disk too.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: by now the new file already stands under its name, so a directory that cannot
    // be opened or synced does not turn the result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

fs::path LocalStore::fileFor(const fs::path& dataDir, const std::string& name, const std::string& localPath) {
    std::string stem = localPath.empty() ? encode(name) : encode(localPath) + "@" + encode(name);
    return dataDir / (stem + ".json");
}

LocalStore LocalStore::open(const std::string& name, const std::string& localPath) {
    fs::path file = fileFor(dataDirectory(), name, localPath);
    auto& reg = registry();
    auto it = reg.find(file.string());
    // The file is not read again, so this handle sees changes that others have not flushed yet.
    if (it != reg.end()) return LocalStore(it->second);
    auto d = std::make_shared<Data>();
    d->name = name;
    d->localPath = localPath;
    d->file = file;
    d->values = load(file, name);
    reg.emplace(file.string(), d);
    return LocalStore(d);
}

// A store whose flush fails stays marked as changed and is tried again by the next call.
void LocalStore::flushAll() {
    for (auto& [k, d] : registry())
        if (d->changed) LocalStore(d).flush();
}

// Handles that still exist keep their old Data. A later open() of the same name reads the file
// into a separate one, and the two no longer see each other's changes.
void LocalStore::forgetAll() {
    registry().clear();
}

void LocalStore::clearLeftovers() {
    static constexpr std::string_view kTail = ".json.tmp";
    std::error_code ec;
    // Uses increment(ec) because ++ would throw on a read error. A directory that is missing or
    // unreadable ends the loop quietly.
    for (fs::directory_iterator it(dataDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Needs at least one character before the ending: "save.json.tmp" has 13 characters and
        // the ending 9, so the comparison starts at index 4.
        if (name.size() <= kTail.size() || name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0)
            continue;
        std::error_code kind;
        // symlink_status() looks at the link itself, so a link to a directory is not skipped;
        // fs::remove() then deletes the link and not its target.
        if (it->symlink_status(kind).type() == fs::file_type::directory) continue; // no flush makes one
        std::error_code gone;
        if (fs::remove(it->path(), gone)) Log::line("store", "cleared the unfinished flush " + name);
    }
}

const std::string& LocalStore::name() const {
    return d_->name;
}
const fs::path& LocalStore::file() const {
    return d_->file;
}

bool LocalStore::has(const std::string& key) const {
    return d_->values.contains(key);
}

// False for an absent key, which get() cannot tell apart from a stored null.
bool LocalStore::isNull(const std::string& key) const {
    auto it = d_->values.find(key);
    return it != d_->values.end() && it->is_null();
}

json LocalStore::get(const std::string& key) const {
    auto it = d_->values.find(key);
    return it == d_->values.end() ? json() : *it;
}

namespace {
// A value as a warning shows it: short, however big the stored value is.
std::string preview(const json& v, size_t room = 60) {
    std::string out;
    if (v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        // dump() adds the quotes and escapes, and the replace handler keeps invalid UTF-8 from
        // throwing while a warning is being built.
        if (text.size() <= room) return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
        size_t cut = room;
        // text[cut] is the first byte dropped; if it is a continuation byte (10xxxxxx), the cut
        // splits a character. With a two-byte character at bytes 59 and 60, the cut moves from 60
        // to 59 and the whole character is left out.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        return json(text.substr(0, cut)).dump(-1, ' ', false, json::error_handler_t::replace) + "... (" +
               std::to_string(text.size()) + " bytes)";
    }
    if (!v.is_structured()) return v.dump();
    const bool object = v.is_object();
    out = object ? "{" : "[";
    size_t shown = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++shown) {
        // Tested before each item, so the last one shown may run past `room`. An array of 0 to 99
        // stops after 17, when the text has reached 61 characters, and ends with "... (100
        // items)]".
        if (out.size() >= room) {
            out += "... (" + std::to_string(v.size()) + " items)";
            break;
        }
        if (shown) out += ", ";
        if (object) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
        // Nested values get what room is left, at least 1. A container given 1 shows no items,
        // since its opening bracket already fills it, and that ends the recursion.
        out += preview(*it, room > out.size() ? room - out.size() : 1);
    }
    return out + (object ? "}" : "]");
}

// A present value of another type reads as absent, and the first such read of a key is logged.
template <class T>
std::optional<T> wrongType(const LocalStore& s, const std::string& key, const json& v, const char* wanted) {
    if (!v.is_null())
        Log::warnOnce("LocalStore.type." + s.name() + "." + key, "LocalStore '" + s.name() + "': '" + key +
                                                                     "' holds " + preview(v) + ", not " +
                                                                     wanted + "; read as absent");
    return std::nullopt;
}

// Accepts a number in any JSON form as long as it is whole and fits int64: 3 and 3.0 both give 3,
// while 3.5 gives nothing.
std::optional<int64_t> wholeNumber(const json& v) {
    // Must come before the is_number_integer() test, which is true for unsigned values too; values
    // above INT64_MAX would then turn negative.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        return u <= static_cast<uint64_t>(INT64_MAX) ? std::optional<int64_t>(static_cast<int64_t>(u))
                                                     : std::nullopt;
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The limit lies just under 2^53, below which a double holds each whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}
} // namespace

std::string LocalStore::shown(const json& value) {
    return preview(value);
}

std::optional<bool> LocalStore::getBool(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    return wrongType<bool>(*this, key, *it, "a boolean");
}

std::optional<int32_t> LocalStore::getInt(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    // The range is checked before narrowing: a stored 2147483648 reads as absent instead of
    // wrapping to a negative number.
    if (auto n = wholeNumber(*it); n && *n >= INT32_MIN && *n <= INT32_MAX) return static_cast<int32_t>(*n);
    return wrongType<int32_t>(*this, key, *it, "a 32-bit whole number");
}

std::optional<int64_t> LocalStore::getInt64(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    if (auto n = wholeNumber(*it)) return n;
    return wrongType<int64_t>(*this, key, *it, "a 64-bit whole number");
}

std::optional<uint32_t> LocalStore::getUint(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    if (auto n = wholeNumber(*it); n && *n >= 0 && *n <= UINT32_MAX) return static_cast<uint32_t>(*n);
    return wrongType<uint32_t>(*this, key, *it, "an unsigned 32-bit whole number");
}

std::optional<double> LocalStore::getNumber(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    // Whole numbers are accepted too; beyond 2^53 the conversion to double may round them.
    if (it->is_number()) return it->get<double>();
    return wrongType<double>(*this, key, *it, "a number");
}

std::optional<std::string> LocalStore::getString(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return wrongType<std::string>(*this, key, *it, "a text");
}

std::optional<json> LocalStore::getObject(const std::string& key) const {
    auto it = d_->values.find(key);
    if (it == d_->values.end()) return std::nullopt;
    // Returns a copy. Edits to it reach the store only through setObject().
    if (it->is_object()) return *it;
    return wrongType<json>(*this, key, *it, "an object");
}

void LocalStore::put(const std::string& key, json v) {
    auto it = d_->values.find(key);
    // Writing an equal value leaves `changed` alone and so saves a flush. The type is compared as
    // well because the library treats 1 and 1.0 as equal.
    if (it != d_->values.end() && *it == v && it->type() == v.type()) return;
    d_->values[key] = std::move(v);
    d_->changed = true;
}

void LocalStore::setBool(const std::string& key, bool v) {
    put(key, v);
}
void LocalStore::setInt(const std::string& key, int32_t v) {
    put(key, v);
}
void LocalStore::setUint(const std::string& key, uint32_t v) {
    put(key, v);
}
void LocalStore::setInt64(const std::string& key, int64_t v) {
    put(key, v);
}
void LocalStore::setString(const std::string& key, const std::string& v) {
    put(key, v);
}
void LocalStore::setNull(const std::string& key) {
    put(key, nullptr);
}

void LocalStore::setNumber(const std::string& key, double v) {
    // JSON has no NaN or infinity, and dump() would write them as null. The previous value stays
    // in place.
    if (!std::isfinite(v)) {
        Log::warn("LocalStore '" + name() + "': non-finite value for '" + key + "' refused");
        return;
    }
    put(key, v);
}

void LocalStore::setObject(const std::string& key, const json& object) {
    if (!object.is_object()) {
        Log::warn("LocalStore '" + name() + "': '" + key + "' set to a non-object " + preview(object) +
                  "; refused");
        return;
    }
    put(key, object);
}

void LocalStore::remove(const std::string& key) {
    // erase() returns how many entries went, so removing an absent key does not mark the store as
    // changed.
    if (d_->values.erase(key)) d_->changed = true;
}
void LocalStore::clear() {
    if (d_->values.empty()) return;
    // A plain json() would be null; the file would then hold "null", and the next load would set
    // it aside as not holding an object.
    d_->values = json::object();
    d_->changed = true;
}

// The names come in sorted order, as nlohmann::json keeps objects in a std::map. The list is a
// copy, so a caller may remove keys while walking it.
std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : d_->values.items())
        out.push_back(k);
    return out;
}

// Writes even when nothing has changed; only flushAll() checks the flag.
bool LocalStore::flush() {
    std::string error;
    // Invalid UTF-8 in a text would make dump() throw; replace it rather than lose the store.
    std::string content = d_->values.dump(1, '\t', false, json::error_handler_t::replace);
    if (!atomicWrite(d_->file, content, error)) {
        Log::warn("LocalStore '" + name() + "': flush failed: " + error);
        return false;
    }
    // Cleared only after a successful write, so that a failed one is retried by flushAll().
    d_->changed = false;
    Log::line("store", "flushed " + name());
    return true;
}

size_t LocalStore::size() const {
    // Must use the same dump() arguments as flush() for the count to match the file. Each call
    // serialises the whole store.
    return d_->values.dump(1, '\t', false, json::error_handler_t::replace).size();
}

} // namespace rt
