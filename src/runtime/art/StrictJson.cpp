#include "runtime/art/StrictJson.h"

#include "runtime/art/ArtValues.h"

#include <map>
#include <set>

namespace rt::artload {

namespace {
// Far deeper than the format nests (a catalogue goes about 15 deep); anything deeper is refused while
// parsing, before a copy or a check would recurse through it.
constexpr int kMaxDepth = 32;

struct TooDeep {};
} // namespace

json parseStrict(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    struct Open {
        std::set<std::string> keys;
        std::string key; // the last key read, for an object
        bool object;
    };
    std::vector<Open> open;
    std::string dup;
    using Event = json::parse_event_t;
    auto cb = [&](int depth, Event ev, json& parsed) {
        if (ev == Event::object_start || ev == Event::array_start) {
            if (depth >= kMaxDepth) throw TooDeep{};
            open.push_back({{}, {}, ev == Event::object_start});
        } else if (ev == Event::object_end || ev == Event::array_end) {
            open.pop_back();
        } else if (ev == Event::key && !open.empty()) {
            open.back().key = parsed.get<std::string>();
            if (open.back().key != kComment && !open.back().keys.insert(open.back().key).second &&
                dup.empty())
                dup = open.back().key;
        }
        return true;
    };
    // "symbols"/"sounds"/"music" then the entry's name: where an error inside one belongs.
    auto place = [&] {
        std::string where = file;
        static const std::map<std::string, const char*> kinds = {
            {"symbols", "symbol"}, {"sounds", "sound"}, {"music", "music"}};
        if (open.size() >= 2 && open[0].object && open[1].object) {
            auto kind = kinds.find(open[0].key);
            if (kind != kinds.end()) where += ": " + std::string(kind->second) + " " + inQuotes(open[1].key);
        }
        std::string at;
        for (size_t i = 2; i < open.size(); ++i)
            at += open[i].object ? (at.empty() ? "" : ".") + open[i].key : "[]";
        return where + ": " + (at.empty() ? "" : "at " + at + ": ");
    };
    try {
        json j = json::parse(text, cb);
        if (!dup.empty()) {
            problems.push_back(file + ": key " + inQuotes(dup) + " appears twice in one object");
            return {};
        }
        return j;
    } catch (const TooDeep&) {
        problems.push_back(place() + "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const json::out_of_range& e) {
        // A number too big for a double (1e400): the parser reports it as out of range, not malformed.
        std::string what = e.what();
        auto quote = what.find('\'');
        problems.push_back(place() + "number " + (quote == std::string::npos ? what : what.substr(quote)) +
                           " is out of range");
    } catch (const json::exception& e) {
        problems.push_back(file + ": malformed JSON: " + e.what()); // the message has the line and column
    }
    return {};
}

} // namespace rt::artload
