/*
 * Locates the entries of one section by scanning the text once, without building a JSON tree. A
 * single cursor moves forward through nested object() calls, and each callback must leave it just
 * past its member's value. The results are offsets, so they hold only for the same unchanged text.
 */
#include "runtime/art/JsonSlices.h"

#include "runtime/art/ArtValues.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace rt::artload {

namespace {

// A cursor over JSON text that steps over whole values without building them.
struct Scanner {
    std::string_view t;
    size_t at = 0;

    [[noreturn]] void bad() const {
        throw std::runtime_error("malformed JSON at offset " + std::to_string(at));
    }
    void space() {
        while (at < t.size() && (t[at] == ' ' || t[at] == '\n' || t[at] == '\r' || t[at] == '\t'))
            ++at;
    }
    // Skips white space first and throws at the end of the text, so callers can read the character
    // it returns without a bounds check.
    char peek() {
        space();
        if (at >= t.size()) bad();
        return t[at];
    }
    void expect(char c) {
        if (peek() != c) bad();
        ++at;
    }
    // A string token, returned as written (quotes included).
    std::string_view stringToken() {
        if (peek() != '"') bad();
        const size_t from = at++;
        while (at < t.size() && t[at] != '"')
            at += t[at] == '\\' ? 2 : 1;
        if (at >= t.size()) bad();
        ++at;
        return t.substr(from, at - from);
    }
    std::string key() {
        const std::string_view tok = stringToken();
        // Without a backslash the name is just the text between the quotes; only escaped names
        // need the parser.
        if (tok.find('\\') == std::string_view::npos) return std::string(tok.substr(1, tok.size() - 2));
        return nlohmann::json::parse(tok).get<std::string>();
    }
    void skipValue() {
        const char c = peek();
        if (c == '"') {
            stringToken();
        } else if (c == '{' || c == '[') {
            // One counter serves objects and arrays: {"a":[1]} takes it through 1, 2, 1 and 0.
            // Strings are stepped over whole, so brackets inside them do not count.
            int depth = 0;
            while (true) {
                const char d = peek();
                if (d == '"') {
                    stringToken();
                    continue;
                }
                ++at;
                if (d == '{' || d == '[') ++depth;
                if ((d == '}' || d == ']') && --depth == 0) return;
            }
        } else {
            // A number, true, false or null runs up to the next delimiter, which is left for the
            // caller to read.
            while (at < t.size() && t[at] != ',' && t[at] != '}' && t[at] != ']' && t[at] != ' ' &&
                   t[at] != '\n' && t[at] != '\r' && t[at] != '\t')
                ++at;
        }
    }
    // Calls `member(name)` with the cursor at each member's value; `member` must step over it.
    template <class F> void object(F&& member) {
        expect('{');
        if (peek() == '}') {
            ++at;
            return;
        }
        while (true) {
            std::string name = key();
            expect(':');
            member(name);
            if (peek() == ',') {
                ++at;
                continue;
            }
            expect('}');
            return;
        }
    }
};

} // namespace

std::map<std::string, Slice> sliceSection(std::string_view text, std::string_view section) {
    std::map<std::string, Slice> out;
    Scanner s{text};
    s.object([&](const std::string& top) {
        if (top != section) {
            s.skipValue();
            return;
        }
        s.object([&](const std::string& name) {
            // Moves to the value's first character, so the slice has no leading space. In
            // {"symbols": {"a": 12}} the entry "a" gets offset 18 and length 2.
            s.space();
            const size_t from = s.at;
            s.skipValue();
            // A name that occurs twice keeps its last slice.
            if (name != kComment) out[name] = {from, s.at - from};
        });
    });
    return out;
}

} // namespace rt::artload
