// Reads the JSON art catalogue (docs/art-format.md) into SymbolDefs and checks it. Every problem is
// collected with its file, symbol and place, and reported in one ArtError, so that an artist fixes a
// whole batch per run instead of one typo at a time.
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

namespace {
template <class T> void fillUnset(std::optional<T>& mine, const std::optional<T>& base) {
    if (!mine && base) mine = base;
}
} // namespace

void BodyProps::mergeFrom(const BodyProps& b) {
    fillUnset(type, b.type);
    fillUnset(density, b.density);
    fillUnset(friction, b.friction);
    fillUnset(restitution, b.restitution);
    fillUnset(sensor, b.sensor);
    fillUnset(categoryBits, b.categoryBits);
    fillUnset(maskBits, b.maskBits);
    fillUnset(groupIndex, b.groupIndex);
    fillUnset(allowSleep, b.allowSleep);
    fillUnset(awake, b.awake);
    fillUnset(active, b.active);
    fillUnset(fixedRotation, b.fixedRotation);
    fillUnset(bullet, b.bullet);
    fillUnset(linearDamping, b.linearDamping);
    fillUnset(angularDamping, b.angularDamping);
    fillUnset(reportBeginContact, b.reportBeginContact);
    fillUnset(reportEndContact, b.reportEndContact);
    fillUnset(reportPostSolve, b.reportPostSolve);
    fillUnset(draggable, b.draggable);
}

void JointProps::mergeFrom(const JointProps& b) {
    fillUnset(type, b.type);
    fillUnset(bodyA, b.bodyA);
    fillUnset(bodyB, b.bodyB);
    fillUnset(anchorA, b.anchorA);
    fillUnset(anchorB, b.anchorB);
    fillUnset(axis, b.axis);
    fillUnset(enableLimit, b.enableLimit);
    fillUnset(enableMotor, b.enableMotor);
    fillUnset(collideConnected, b.collideConnected);
    fillUnset(lowerAngle, b.lowerAngle);
    fillUnset(upperAngle, b.upperAngle);
    fillUnset(motorSpeed, b.motorSpeed);
    fillUnset(maxMotorTorque, b.maxMotorTorque);
    fillUnset(maxMotorForce, b.maxMotorForce);
    fillUnset(length, b.length);
    fillUnset(maxLength, b.maxLength);
    fillUnset(frequencyHz, b.frequencyHz);
    fillUnset(dampingRatio, b.dampingRatio);
    fillUnset(maxForce, b.maxForce);
}

namespace {

using json = nlohmann::json;
using SymbolMap = std::map<std::string, std::unique_ptr<SymbolDef>>;
using Palette = std::map<std::string, uint32_t>;

const std::set<std::string> kBases = {"Clip",         "PhysicsBody", "BoxShape",    "CircleShape",
                                      "PhysicsJoint", "WorldChild",  "PhysicsWorld"};
constexpr const char* kComment = "//"; // a key any object may carry and the loader skips
// Far more than any timeline needs; keeps a typo such as 1e9 from reaching the clip's frame tables.
constexpr int kMaxFrames = 100000;

// A value of the wrong shape; caught per symbol (or per item) so that loading goes on.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadValue(where.empty() ? what : where + ": " + what);
}

std::string sub(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}
std::string idx(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

void expectType(bool ok, const json& j, const std::string& where, const char* want) {
    if (!ok) fail(where, std::string("expected ") + want + ", got " + j.type_name());
}

double num(const json& j, const std::string& where) {
    expectType(j.is_number(), j, where, "a number");
    return j.get<double>();
}

int integer(const json& j, const std::string& where) {
    double d = num(j, where);
    if (d != std::floor(d) || std::abs(d) > 1e9) fail(where, "expected a whole number");
    return static_cast<int>(d);
}

// Collision bits read better in hex: 65535, "0xFFFF" and "0b101" are all accepted.
int bits(const json& j, const std::string& where) {
    if (!j.is_string()) return integer(j, where);
    const std::string& s = j.get_ref<const std::string&>();
    int base = 10;
    size_t skip = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        base = 16, skip = 2;
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B'))
        base = 2, skip = 2;
    long v = 0;
    auto [end, ec] = std::from_chars(s.data() + skip, s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFF)
        fail(where, "bad bit mask \"" + s + "\"");
    return static_cast<int>(v);
}

bool boolean(const json& j, const std::string& where) {
    expectType(j.is_boolean(), j, where, "true or false");
    return j.get<bool>();
}

const std::string& str(const json& j, const std::string& where) {
    expectType(j.is_string(), j, where, "a string");
    return j.get_ref<const std::string&>();
}

const json& obj(const json& j, const std::string& where) {
    expectType(j.is_object(), j, where, "an object");
    return j;
}

const json& arr(const json& j, const std::string& where) {
    expectType(j.is_array(), j, where, "an array");
    return j;
}

std::vector<double> numbers(const json& j, const std::string& where, size_t n) {
    arr(j, where);
    if (j.size() != n)
        fail(where, "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(num(j[i], idx(where, i)));
    return out;
}

Point point(const json& j, const std::string& where) {
    auto v = numbers(j, where, 2);
    return {v[0], v[1]};
}

void onlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto& [k, v] : o.items()) {
        if (k == kComment) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
            fail(where, "unknown key \"" + k + "\"");
    }
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// ---- colours -------------------------------------------------------------------------------------

std::optional<uint32_t> parseHex(const std::string& s) {
    if (s.empty() || s[0] != '#') return std::nullopt;
    std::string h = s.substr(1);
    if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
    if (h.size() != 6) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), v, 16);
    if (ec != std::errc() || end != h.data() + h.size()) return std::nullopt;
    return v;
}

uint32_t colour(const json& j, const std::string& where, const Palette& palette) {
    const std::string& s = str(j, where);
    if (auto v = parseHex(s)) return *v;
    auto it = palette.find(s);
    if (it == palette.end())
        fail(where, "unknown colour " + inQuotes(s) + " (neither #rrggbb nor a palette name)");
    return it->second;
}

// ---- path strings ----------------------------------------------------------------------------------

// An SVG-like path: M L H V Q C Z, upper case absolute, lower case relative to the current point.
std::vector<PathSeg> parsePath(const std::string& d, const std::string& where) {
    std::vector<PathSeg> out;
    size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ','))
            ++pos;
    };
    auto atNumber = [&] {
        skipSpace();
        if (pos >= d.size()) return false;
        char c = d[pos];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
    };
    auto number = [&]() -> double {
        if (!atNumber()) fail(where, "path: expected a number at offset " + std::to_string(pos));
        size_t start = pos;
        bool neg = false;
        if (d[pos] == '+' || d[pos] == '-') neg = d[pos++] == '-';
        size_t numStart = pos;
        while (pos < d.size() && (std::isdigit(static_cast<unsigned char>(d[pos])) || d[pos] == '.'))
            ++pos;
        if (pos < d.size() && (d[pos] == 'e' || d[pos] == 'E')) {
            ++pos;
            if (pos < d.size() && (d[pos] == '+' || d[pos] == '-')) ++pos;
            while (pos < d.size() && std::isdigit(static_cast<unsigned char>(d[pos])))
                ++pos;
        }
        double v = 0;
        auto [end, ec] = std::from_chars(d.data() + numStart, d.data() + pos, v);
        if (ec != std::errc() || end != d.data() + pos || !std::isfinite(v))
            fail(where, "path: bad number at offset " + std::to_string(start));
        return neg ? -v : v;
    };
    Point cur, start;
    char cmd = 0;
    bool haveStart = false;
    while (true) {
        skipSpace();
        if (pos >= d.size()) break;
        char c = d[pos];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            ++pos;
        } else if (cmd == 0) {
            fail(where, "path: must start with M");
        } else if (cmd == 'Z' || cmd == 'z') {
            fail(where, "path: numbers after Z at offset " + std::to_string(pos));
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        Point o = rel ? cur : Point{};
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        if (!haveStart && up != 'M') fail(where, "path: must start with M");
        switch (up) {
        case 'M': {
            double x = number(), y = number();
            cur = start = o + Point{x, y};
            out.push_back({PathSeg::Op::Move, {cur}});
            haveStart = true;
            cmd = rel ? 'l' : 'L'; // further pairs are lines
            break;
        }
        case 'L': {
            double x = number(), y = number();
            cur = o + Point{x, y};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        }
        case 'H':
            cur = {(rel ? cur.x : 0) + number(), cur.y};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        case 'V':
            cur = {cur.x, (rel ? cur.y : 0) + number()};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        case 'Q': {
            double cx = number(), cy = number(), x = number(), y = number();
            out.push_back({PathSeg::Op::Quad, {o + Point{cx, cy}, o + Point{x, y}}});
            cur = o + Point{x, y};
            break;
        }
        case 'C': {
            double ax = number(), ay = number(), bx = number(), by = number(), x = number(), y = number();
            out.push_back({PathSeg::Op::Cubic, {o + Point{ax, ay}, o + Point{bx, by}, o + Point{x, y}}});
            cur = o + Point{x, y};
            break;
        }
        case 'Z':
            out.push_back({PathSeg::Op::Close, {}});
            cur = start;
            break;
        default:
            fail(where, std::string("path: unsupported command '") + cmd + "'");
        }
    }
    if (out.empty()) fail(where, "path: empty");
    return out;
}

void replayPath(Graphics& g, const std::vector<PathSeg>& segs) {
    for (auto& s : segs) {
        switch (s.op) {
        case PathSeg::Op::Move:
            g.moveTo(s.p[0].x, s.p[0].y);
            break;
        case PathSeg::Op::Line:
            g.lineTo(s.p[0].x, s.p[0].y);
            break;
        case PathSeg::Op::Quad:
            g.curveTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y);
            break;
        case PathSeg::Op::Cubic:
            g.cubicTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
            break;
        case PathSeg::Op::Close:
            g.closePath();
            break;
        }
    }
}

// ---- physical values -----------------------------------------------------------------------------

BodyProps parseBody(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where,
             {"type", "density", "friction", "restitution", "sensor", "categoryBits", "maskBits",
              "groupIndex", "allowSleep", "awake", "active", "fixedRotation", "bullet", "linearDamping",
              "angularDamping", "reportBeginContact", "reportEndContact", "reportPostSolve", "draggable"});
    BodyProps b;
    auto d = [&](const char* k, std::optional<double>& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    auto f = [&](const char* k, std::optional<bool>& v) {
        if (j.contains(k)) v = boolean(j[k], sub(where, k));
    };
    if (j.contains("type")) {
        b.type = str(j["type"], sub(where, "type"));
        if (*b.type != "static" && *b.type != "kinematic" && *b.type != "dynamic")
            fail(sub(where, "type"),
                 "body type must be static, kinematic or dynamic, not " + inQuotes(*b.type));
    }
    d("density", b.density);
    d("friction", b.friction);
    d("restitution", b.restitution);
    d("linearDamping", b.linearDamping);
    d("angularDamping", b.angularDamping);
    if (b.density && *b.density < 0) fail(sub(where, "density"), "must not be negative");
    f("sensor", b.sensor);
    f("allowSleep", b.allowSleep);
    f("awake", b.awake);
    f("active", b.active);
    f("fixedRotation", b.fixedRotation);
    f("bullet", b.bullet);
    f("reportBeginContact", b.reportBeginContact);
    f("reportEndContact", b.reportEndContact);
    f("reportPostSolve", b.reportPostSolve);
    f("draggable", b.draggable);
    if (j.contains("categoryBits")) b.categoryBits = bits(j["categoryBits"], sub(where, "categoryBits"));
    if (j.contains("maskBits")) b.maskBits = bits(j["maskBits"], sub(where, "maskBits"));
    if (j.contains("groupIndex")) b.groupIndex = integer(j["groupIndex"], sub(where, "groupIndex"));
    return b;
}

JointProps parseJoint(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where,
             {"type", "bodyA", "bodyB", "anchorA", "anchorB", "axis", "enableLimit", "enableMotor",
              "collideConnected", "lowerAngle", "upperAngle", "motorSpeed", "maxMotorTorque", "maxMotorForce",
              "length", "maxLength", "frequencyHz", "dampingRatio", "maxForce"});
    static const std::set<std::string> types = {"revolute", "wheel",     "weld", "rope",
                                                "distance", "prismatic", "mouse"};
    JointProps p;
    auto d = [&](const char* k, std::optional<double>& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    auto f = [&](const char* k, std::optional<bool>& v) {
        if (j.contains(k)) v = boolean(j[k], sub(where, k));
    };
    auto pt = [&](const char* k, std::optional<Point>& v) {
        if (j.contains(k)) v = point(j[k], sub(where, k));
    };
    if (j.contains("type")) {
        p.type = str(j["type"], sub(where, "type"));
        if (!types.count(*p.type)) fail(sub(where, "type"), "unknown joint type " + inQuotes(*p.type));
    }
    if (j.contains("bodyA")) p.bodyA = str(j["bodyA"], sub(where, "bodyA"));
    if (j.contains("bodyB")) p.bodyB = str(j["bodyB"], sub(where, "bodyB"));
    pt("anchorA", p.anchorA);
    pt("anchorB", p.anchorB);
    pt("axis", p.axis);
    if (p.axis && p.axis->length() == 0) fail(sub(where, "axis"), "must not be zero");
    f("enableLimit", p.enableLimit);
    f("enableMotor", p.enableMotor);
    f("collideConnected", p.collideConnected);
    d("lowerAngle", p.lowerAngle);
    d("upperAngle", p.upperAngle);
    d("motorSpeed", p.motorSpeed);
    d("maxMotorTorque", p.maxMotorTorque);
    d("maxMotorForce", p.maxMotorForce);
    d("length", p.length);
    d("maxLength", p.maxLength);
    d("frequencyHz", p.frequencyHz);
    d("dampingRatio", p.dampingRatio);
    d("maxForce", p.maxForce);
    return p;
}

// ---- polygon checks for fixtures ------------------------------------------------------------------

// Box2D takes convex polygons of 3 to 8 vertices with an area; anything else aborts or misbehaves.
std::string polygonProblem(const std::vector<Point>& raw) {
    std::vector<Point> pts; // Box2D welds vertices this close, so they count once
    for (auto& p : raw)
        if (pts.empty() || (p - pts.back()).length() > 0.1) pts.push_back(p);
    if (pts.size() > 1 && (pts.front() - pts.back()).length() <= 0.1) pts.pop_back();
    size_t n = pts.size();
    if (n < 3) return "has " + std::to_string(n) + " vertices (a fixture needs 3 to 8)";
    if (n > 8) return "has " + std::to_string(n) + " vertices (a fixture takes at most 8)";
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point &a = pts[i], &b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6) return "has no area";
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        Point e1 = pts[(i + 1) % n] - pts[i], e2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        double cross = e1.x * e2.y - e1.y * e2.x;
        if (std::abs(cross) > 1e-9) {
            int s = cross > 0 ? 1 : -1;
            if (sign && s != sign) return "is not convex";
            sign = s;
        }
        turning += std::atan2(cross, e1.x * e2.x + e1.y * e2.y);
    }
    if (std::abs(std::abs(turning) - 2 * kPi) > 1e-3) return "is not convex (it crosses itself)";
    return {};
}

// ---- one document ---------------------------------------------------------------------------------

class SymbolParser {
  public:
    SymbolParser(const Palette& palette, std::vector<std::string>& problems)
        : palette_(palette), problems_(problems) {}

    std::unique_ptr<SymbolDef> parse(const std::string& name, const json& j, const std::string& file);

  private:
    struct RawKey {
        int frame = 0;              // 0: after the previous one
        int duration = 0;           // 0: up to the next keyframe
        json items = json::array(); // the items as written, after "same" merging
        KeyframeDef def;
        std::string where;
    };

    void problem(const std::string& msg) {
        problems_.push_back(file_ + ": symbol " + inQuotes(sym_->name) + ": " + msg);
    }
    LayerDef parseLayer(const json& j, const std::string& where, std::vector<std::vector<RawKey>>& raw);
    RawKey parseKey(const json& j, const std::string& where, const RawKey* prev);
    std::optional<PlacementDef> parseItem(const json& j, const std::string& where);
    void parseCommon(const json& j, const std::string& where, PlacementDef& p, bool textColourIsStyle);
    std::shared_ptr<const Graphics> parseShape(const json& j, const std::string& where);
    void drawOp(Graphics& g, const json& op, const std::string& where, const json* defFill,
                const json* defFillAlpha, const json* defStroke);
    void applyFill(Graphics& g, const json& f, double alpha, const std::string& where, Rect bounds);
    TextDef parseText(const json& j, const std::string& where);
    ColorTransform parseColor(const json& j, const std::string& where);
    void layoutFrames(const json& j, std::vector<std::vector<RawKey>>& raw);
    void assignIdentities();
    void parseLabelsAndActions(const json& j);
    void parseOutline(const json& j);
    void checkFrames();

    const Palette& palette_;
    std::vector<std::string>& problems_;
    std::string file_;
    SymbolDef* sym_ = nullptr;
    bool fixture_ = false; // the symbol's own shapes become physics fixtures
    int nextIdentity_ = 1;
};

std::unique_ptr<SymbolDef> SymbolParser::parse(const std::string& name, const json& j,
                                               const std::string& file) {
    auto def = std::make_unique<SymbolDef>();
    def->name = name;
    def->file = file;
    sym_ = def.get();
    file_ = file;
    nextIdentity_ = 1;
    size_t before = problems_.size();
    try {
        obj(j, "");
        onlyKeys(j, "",
                 {"frames", "labels", "layers", "items", "keys", "actions", "class", "base", "body", "joint",
                  "outline", "requires", "extra"});
        def->className = j.contains("class") ? str(j["class"], "class") : name;
        def->base = j.contains("base") ? str(j["base"], "base") : "Clip";
        if (!kBases.count(def->base)) fail("base", "unknown base " + inQuotes(def->base));
        if (j.contains("body")) def->body = parseBody(j["body"], "body");
        if (j.contains("joint")) def->joint = parseJoint(j["joint"], "joint");
        fixture_ = def->body || def->base == "BoxShape" || def->base == "CircleShape";
        if (j.contains("outline")) parseOutline(j["outline"]);
        if (j.contains("requires")) {
            def->requirements = obj(j["requires"], "requires");
            onlyKeys(def->requirements, "requires", {"frames", "labels", "children"});
        }
        if (j.contains("extra")) def->extra = j["extra"];

        int shapes = int(j.contains("items")) + int(j.contains("keys")) + int(j.contains("layers"));
        if (shapes > 1) fail("", "give only one of \"layers\", \"keys\" and \"items\"");
        std::vector<std::vector<RawKey>> raw;
        if (j.contains("layers")) {
            auto& ls = arr(j["layers"], "layers");
            for (size_t i = 0; i < ls.size(); ++i)
                def->layers.push_back(parseLayer(ls[i], idx("layers", i), raw));
        } else if (j.contains("keys") || j.contains("items")) {
            json layer = json::object();
            layer["name"] = "main";
            if (j.contains("keys"))
                layer["keys"] = j["keys"];
            else
                layer["items"] = j["items"];
            def->layers.push_back(parseLayer(layer, "", raw));
        }
        layoutFrames(j, raw);
        parseLabelsAndActions(j);
        assignIdentities();
        checkFrames();
    } catch (const BadValue& e) {
        problem(e.what());
    }
    return problems_.size() == before ? std::move(def) : nullptr;
}

LayerDef SymbolParser::parseLayer(const json& j, const std::string& where,
                                  std::vector<std::vector<RawKey>>& raw) {
    obj(j, where);
    onlyKeys(j, where, {"name", "keys", "items"});
    LayerDef layer;
    if (j.contains("name")) layer.name = str(j["name"], sub(where, "name"));
    if (j.contains("keys") && j.contains("items")) fail(where, "give either \"keys\" or \"items\"");
    std::vector<RawKey> keys;
    if (j.contains("items")) {
        keys.push_back(parseKey(json{{"items", j["items"]}}, where, nullptr));
    } else if (j.contains("keys")) {
        auto& ks = arr(j["keys"], sub(where, "keys"));
        for (size_t i = 0; i < ks.size(); ++i)
            keys.push_back(
                parseKey(ks[i], idx(sub(where, "keys"), i), keys.empty() ? nullptr : &keys.back()));
    }
    raw.push_back(std::move(keys));
    return layer;
}

SymbolParser::RawKey SymbolParser::parseKey(const json& j, const std::string& where, const RawKey* prev) {
    obj(j, where);
    onlyKeys(j, where, {"frame", "duration", "tween", "ease", "items", "same"});
    RawKey k;
    k.where = where;
    if (j.contains("frame")) {
        k.frame = integer(j["frame"], sub(where, "frame"));
        if (k.frame < 1 || k.frame > kMaxFrames) fail(sub(where, "frame"), "must be between 1 and 100000");
    }
    if (j.contains("duration")) {
        k.duration = integer(j["duration"], sub(where, "duration"));
        if (k.duration < 1 || k.duration > kMaxFrames)
            fail(sub(where, "duration"), "must be between 1 and 100000");
    }
    if (j.contains("tween")) k.def.tween = boolean(j["tween"], sub(where, "tween"));
    if (j.contains("ease")) {
        k.def.ease = str(j["ease"], sub(where, "ease"));
        if (k.def.ease != "" && k.def.ease != "in" && k.def.ease != "out" && k.def.ease != "inOut")
            fail(sub(where, "ease"), "ease must be \"in\", \"out\" or \"inOut\"");
    }
    bool same = j.contains("same") && boolean(j["same"], sub(where, "same"));
    if (same && !prev) fail(sub(where, "same"), "the first keyframe of a layer has nothing to repeat");
    json items = j.contains("items") ? arr(j["items"], sub(where, "items")) : json::array();
    if (same) {
        // Item i patches item i of the previous keyframe; further items are new.
        json merged = prev->items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i < merged.size())
                merged[i].merge_patch(obj(items[i], idx(sub(where, "items"), i)));
            else
                merged.push_back(items[i]);
        }
        items = std::move(merged);
    }
    k.items = items;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string w = idx(sub(where, "items"), i);
        try {
            if (auto p = parseItem(items[i], w)) k.def.items.push_back(std::move(*p));
        } catch (const BadValue& e) {
            problem(e.what()); // the rest of the symbol is still worth checking
        }
    }
    return k;
}

void SymbolParser::parseCommon(const json& j, const std::string& where, PlacementDef& p,
                               bool textColourIsStyle) {
    if (j.contains("name")) p.name = str(j["name"], sub(where, "name"));
    auto d = [&](const char* k, double& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    d("x", p.transform.x);
    d("y", p.transform.y);
    d("rotation", p.transform.rotation);
    if (j.contains("scale")) p.transform.scaleX = p.transform.scaleY = num(j["scale"], sub(where, "scale"));
    d("scaleX", p.transform.scaleX);
    d("scaleY", p.transform.scaleY);
    d("alpha", p.alpha);
    if (p.alpha < 0 || p.alpha > 1) fail(sub(where, "alpha"), "must be between 0 and 1");
    if (j.contains("visible")) p.visible = boolean(j["visible"], sub(where, "visible"));
    if (j.contains("color") && !(textColourIsStyle && j["color"].is_string()))
        p.color = parseColor(j["color"], sub(where, "color"));
    if (j.contains("mask")) p.maskName = str(j["mask"], sub(where, "mask"));
    if (j.contains("mouseEnabled")) p.mouseEnabled = boolean(j["mouseEnabled"], sub(where, "mouseEnabled"));
    if (j.contains("mouseChildren"))
        p.mouseChildren = boolean(j["mouseChildren"], sub(where, "mouseChildren"));
}

std::optional<PlacementDef> SymbolParser::parseItem(const json& j, const std::string& where) {
    obj(j, where);
    int kinds = int(j.contains("use")) + int(j.contains("shape")) + int(j.contains("text"));
    if (kinds != 1) fail(where, "an item needs exactly one of \"use\", \"shape\" and \"text\"");
    static const std::set<std::string> common = {
        "name",  "x",       "y",     "rotation", "scaleX",       "scaleY",        "scale",
        "alpha", "visible", "color", "mask",     "mouseEnabled", "mouseChildren", kComment};
    static const std::set<std::string> symbolKeys = {"use", "body", "joint", "startFrame", "stopped"};
    static const std::set<std::string> shapeKeys = {"shape", "fill", "fillAlpha", "stroke"};
    static const std::set<std::string> textKeys = {"text",  "size",      "bold",   "italic",
                                                   "align", "width",     "height", "maxChars",
                                                   "input", "multiline", "font",   "leading"};
    PlacementDef p;
    const std::set<std::string>* own = nullptr;
    if (j.contains("use")) {
        p.kind = PlacementDef::Kind::Symbol;
        own = &symbolKeys;
        p.symbol = str(j["use"], sub(where, "use"));
        if (p.symbol.empty()) fail(sub(where, "use"), "empty symbol name");
        if (j.contains("body")) p.body = parseBody(j["body"], sub(where, "body"));
        if (j.contains("joint")) p.joint = parseJoint(j["joint"], sub(where, "joint"));
        if (j.contains("startFrame")) {
            p.startFrame = integer(j["startFrame"], sub(where, "startFrame"));
            if (p.startFrame < 1) fail(sub(where, "startFrame"), "frames start at 1");
        }
        if (j.contains("stopped")) p.startStopped = boolean(j["stopped"], sub(where, "stopped"));
    } else if (j.contains("shape")) {
        p.kind = PlacementDef::Kind::Shape;
        own = &shapeKeys;
        p.shape = parseShape(j, where);
    } else {
        p.kind = PlacementDef::Kind::Text;
        own = &textKeys;
        p.text = parseText(j, where);
    }
    parseCommon(j, where, p, p.kind == PlacementDef::Kind::Text);
    p.extra = json::object();
    for (auto& [k, v] : j.items())
        if (!common.count(k) && !own->count(k)) p.extra[k] = v;
    return p;
}

ColorTransform SymbolParser::parseColor(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where, {"rm", "gm", "bm", "am", "ro", "go", "bo", "ao", "tint", "amount"});
    ColorTransform c;
    if (j.contains("tint")) {
        uint32_t rgb = colour(j["tint"], sub(where, "tint"), palette_);
        double a = j.contains("amount") ? num(j["amount"], sub(where, "amount")) : 1.0;
        if (a < 0 || a > 1) fail(sub(where, "amount"), "must be between 0 and 1");
        c.rm = c.gm = c.bm = 1 - a;
        c.ro = a * ((rgb >> 16) & 0xFF);
        c.go = a * ((rgb >> 8) & 0xFF);
        c.bo = a * (rgb & 0xFF);
    } else if (j.contains("amount")) {
        fail(sub(where, "amount"), "goes with \"tint\"");
    }
    auto d = [&](const char* k, double& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    d("rm", c.rm), d("gm", c.gm), d("bm", c.bm), d("am", c.am);
    d("ro", c.ro), d("go", c.go), d("bo", c.bo), d("ao", c.ao);
    return c;
}

TextDef SymbolParser::parseText(const json& j, const std::string& where) {
    TextDef t;
    t.text = str(j["text"], sub(where, "text"));
    auto& s = t.style;
    if (j.contains("font")) s.font = str(j["font"], sub(where, "font"));
    if (j.contains("size")) s.size = num(j["size"], sub(where, "size"));
    if (s.size <= 0) fail(sub(where, "size"), "must be positive");
    if (j.contains("bold")) s.bold = boolean(j["bold"], sub(where, "bold"));
    if (j.contains("italic")) s.italic = boolean(j["italic"], sub(where, "italic"));
    if (j.contains("color") && j["color"].is_string())
        s.color = colour(j["color"], sub(where, "color"), palette_);
    if (j.contains("align")) {
        const std::string& a = str(j["align"], sub(where, "align"));
        if (a == "left")
            s.align = TextStyle::Align::Left;
        else if (a == "center")
            s.align = TextStyle::Align::Center;
        else if (a == "right")
            s.align = TextStyle::Align::Right;
        else
            fail(sub(where, "align"), "align must be left, center or right");
    }
    if (j.contains("multiline")) s.multiline = boolean(j["multiline"], sub(where, "multiline"));
    if (j.contains("leading")) s.leading = num(j["leading"], sub(where, "leading"));
    if (j.contains("width")) t.width = num(j["width"], sub(where, "width"));
    // One line of the font by default, so that a label needs no height of its own.
    t.height = j.contains("height") ? num(j["height"], sub(where, "height")) : std::ceil(s.size * 1.4);
    if (t.width <= 0 || t.height <= 0) fail(where, "text box must have a positive width and height");
    if (j.contains("maxChars")) t.maxChars = integer(j["maxChars"], sub(where, "maxChars"));
    if (t.maxChars < 0) fail(sub(where, "maxChars"), "must not be negative");
    if (j.contains("input")) t.input = boolean(j["input"], sub(where, "input"));
    return t;
}

std::shared_ptr<const Graphics> SymbolParser::parseShape(const json& j, const std::string& where) {
    const json& ops = arr(j["shape"], sub(where, "shape"));
    if (ops.empty()) fail(sub(where, "shape"), "a shape needs at least one op");
    const json* defFill = j.contains("fill") ? &j["fill"] : nullptr;
    const json* defStroke = j.contains("stroke") ? &j["stroke"] : nullptr;
    const json* defFillAlpha = j.contains("fillAlpha") ? &j["fillAlpha"] : nullptr;
    if (defFillAlpha && !defFill) fail(sub(where, "fillAlpha"), "goes with \"fill\"");
    auto g = std::make_shared<Graphics>();
    for (size_t i = 0; i < ops.size(); ++i) {
        std::string w = idx(sub(where, "shape"), i);
        drawOp(*g, obj(ops[i], w), w, defFill, defFillAlpha, defStroke);
    }
    return g;
}

void SymbolParser::applyFill(Graphics& g, const json& f, double alpha, const std::string& where, Rect b) {
    if (f.is_string()) {
        if (f.get_ref<const std::string&>() == "none") return;
        g.beginFill(colour(f, where, palette_), alpha);
        return;
    }
    obj(f, where);
    auto stops = [&](const json& gj, const std::string& w) {
        std::vector<GradientStop> out;
        const json& ss = arr(gj.at("stops"), sub(w, "stops"));
        if (ss.size() < 2) fail(sub(w, "stops"), "a gradient needs at least two stops");
        for (size_t i = 0; i < ss.size(); ++i) {
            std::string sw = idx(sub(w, "stops"), i);
            const json& s = arr(ss[i], sw);
            if (s.size() != 2 && s.size() != 3)
                fail(sw, "a stop is [offset, colour] or [offset, colour, alpha]");
            double off = num(s[0], idx(sw, 0));
            if (off < 0 || off > 1) fail(idx(sw, 0), "offset must be between 0 and 1");
            double a = s.size() == 3 ? num(s[2], idx(sw, 2)) : 1.0;
            out.push_back({off, Color{colour(s[1], idx(sw, 1), palette_), std::clamp(a * alpha, 0.0, 1.0)}});
        }
        return out;
    };
    if (f.contains("linear")) {
        std::string w = sub(where, "linear");
        const json& gj = obj(f["linear"], w);
        onlyKeys(gj, w, {"stops", "from", "to"});
        if (!gj.contains("stops")) fail(w, "missing \"stops\"");
        // Top to bottom across the op by default: the usual light-from-above look.
        Point from = gj.contains("from") ? point(gj["from"], sub(w, "from")) : Point{b.x, b.y};
        Point to = gj.contains("to") ? point(gj["to"], sub(w, "to")) : Point{b.x, b.bottom()};
        g.beginLinearGradient(stops(gj, w), from, to);
    } else if (f.contains("radial")) {
        std::string w = sub(where, "radial");
        const json& gj = obj(f["radial"], w);
        onlyKeys(gj, w, {"stops", "center", "radius", "focal"});
        if (!gj.contains("stops")) fail(w, "missing \"stops\"");
        Point c = gj.contains("center") ? point(gj["center"], sub(w, "center"))
                                        : Point{b.x + b.width / 2, b.y + b.height / 2};
        double r =
            gj.contains("radius") ? num(gj["radius"], sub(w, "radius")) : std::max(b.width, b.height) / 2;
        if (r <= 0) fail(sub(w, "radius"), "must be positive");
        std::optional<Point> focal;
        if (gj.contains("focal")) focal = point(gj["focal"], sub(w, "focal"));
        g.beginRadialGradient(stops(gj, w), c, r, focal);
    } else {
        fail(where, "a fill is a colour, \"none\", {\"linear\": ...} or {\"radial\": ...}");
    }
}

void SymbolParser::drawOp(Graphics& g, const json& op, const std::string& where, const json* defFill,
                          const json* defFillAlpha, const json* defStroke) {
    onlyKeys(op, where,
             {"rect", "roundRect", "circle", "ellipse", "poly", "path", "fill", "fillAlpha", "stroke"});
    static const char* geoms[] = {"rect", "roundRect", "circle", "ellipse", "poly", "path"};
    const char* geo = nullptr;
    for (const char* k : geoms) {
        if (!op.contains(k)) continue;
        if (geo) fail(where, std::string("one op draws one thing: \"") + geo + "\" and \"" + k + "\"");
        geo = k;
    }
    if (!geo) fail(where, "an op needs one of rect, roundRect, circle, ellipse, poly, path");
    std::string gw = sub(where, geo);
    const json& v = op[geo];
    std::function<void(Graphics&)> draw;
    std::string g0 = geo;
    if (g0 == "rect") {
        auto n = numbers(v, gw, 4);
        draw = [n](Graphics& gr) { gr.drawRect(n[0], n[1], n[2], n[3]); };
    } else if (g0 == "roundRect") {
        auto n = numbers(v, gw, 5);
        draw = [n](Graphics& gr) { gr.drawRoundRect(n[0], n[1], n[2], n[3], n[4]); };
    } else if (g0 == "circle") {
        auto n = numbers(v, gw, 3);
        if (n[2] <= 0) fail(gw, "radius must be positive");
        draw = [n](Graphics& gr) { gr.drawCircle(n[0], n[1], n[2]); };
    } else if (g0 == "ellipse") {
        auto n = numbers(v, gw, 4);
        if (n[2] <= 0 || n[3] <= 0) fail(gw, "radii must be positive");
        draw = [n](Graphics& gr) { gr.drawEllipse(n[0], n[1], n[2], n[3]); };
    } else if (g0 == "poly") {
        arr(v, gw);
        if (v.size() < 2) fail(gw, "a polygon needs at least 2 points");
        std::vector<Point> pts;
        for (size_t i = 0; i < v.size(); ++i)
            pts.push_back(point(v[i], idx(gw, i)));
        draw = [pts](Graphics& gr) { gr.drawPolygon(pts); };
    } else {
        auto segs = parsePath(str(v, gw), gw);
        draw = [segs](Graphics& gr) { replayPath(gr, segs); };
    }

    Graphics probe;
    draw(probe);
    Rect b = probe.bounds();

    const json* fill = op.contains("fill") ? &op["fill"] : defFill;
    const json* stroke = op.contains("stroke") ? &op["stroke"] : defStroke;
    if (!fill && !stroke) fail(where, "draws nothing: give a \"fill\" or a \"stroke\"");
    double fillAlpha = 1;
    if (op.contains("fillAlpha"))
        fillAlpha = num(op["fillAlpha"], sub(where, "fillAlpha"));
    else if (!op.contains("fill") && defFillAlpha)
        fillAlpha = num(*defFillAlpha, "fillAlpha");
    if (fillAlpha < 0 || fillAlpha > 1) fail(sub(where, "fillAlpha"), "must be between 0 and 1");

    g.endFill();
    if (stroke && !(stroke->is_string() && stroke->get_ref<const std::string&>() == "none")) {
        std::string sw = op.contains("stroke") ? sub(where, "stroke") : "stroke";
        if (stroke->is_string()) {
            g.lineStyle(1, colour(*stroke, sw, palette_));
        } else {
            obj(*stroke, sw);
            onlyKeys(*stroke, sw, {"color", "width", "alpha", "hairline"});
            uint32_t rgb =
                stroke->contains("color") ? colour((*stroke)["color"], sub(sw, "color"), palette_) : 0;
            double width = stroke->contains("width") ? num((*stroke)["width"], sub(sw, "width")) : 1.0;
            double alpha = stroke->contains("alpha") ? num((*stroke)["alpha"], sub(sw, "alpha")) : 1.0;
            bool hair = stroke->contains("hairline") && boolean((*stroke)["hairline"], sub(sw, "hairline"));
            if (width < 0) fail(sub(sw, "width"), "must not be negative");
            g.lineStyle(width, rgb, alpha, hair);
        }
    } else {
        g.noLine();
    }
    bool filled = fill && !(fill->is_string() && fill->get_ref<const std::string&>() == "none");
    if (filled) applyFill(g, *fill, fillAlpha, op.contains("fill") ? sub(where, "fill") : "fill", b);
    draw(g);
    g.endFill();

    if (fixture_ && filled) {
        const auto& path = g.items().back().path;
        bool straight = std::none_of(path.begin(), path.end(), [](const PathSeg& s) {
            return s.op == PathSeg::Op::Quad || s.op == PathSeg::Op::Cubic;
        });
        if (straight)
            for (auto& poly : Graphics::flatten(path))
                if (auto why = polygonProblem(poly); !why.empty()) fail(where, "fixture polygon " + why);
    }
    if (filled && g0 == "poly" && v.size() < 3) fail(gw, "a filled polygon needs at least 3 points");
}

// Places keyframes on frames: a keyframe without "frame" follows the previous one, and one without
// "duration" holds until the next keyframe of its layer (the last one until the symbol's last frame).
void SymbolParser::layoutFrames(const json& j, std::vector<std::vector<RawKey>>& raw) {
    int derived = 1;
    for (auto& keys : raw) {
        int next = 1;
        for (auto& k : keys) {
            if (k.frame == 0) k.frame = next;
            next = k.frame + (k.duration ? k.duration : 1);
            derived = std::max(derived, next - 1);
        }
    }
    bool explicitFrames = j.contains("frames");
    if (explicitFrames) {
        sym_->frames = integer(j["frames"], "frames");
        if (sym_->frames < 1 || sym_->frames > kMaxFrames) fail("frames", "must be between 1 and 100000");
    } else {
        sym_->frames = derived;
    }
    for (size_t li = 0; li < raw.size(); ++li) {
        auto& keys = raw[li];
        for (size_t i = 0; i < keys.size(); ++i) {
            auto& k = keys[i];
            if (k.duration == 0)
                k.duration = i + 1 < keys.size() ? std::max(1, keys[i + 1].frame - k.frame)
                                                 : sym_->frames - k.frame + 1;
            if (k.duration < 1) k.duration = 1;
            int end = k.frame + k.duration - 1;
            if (i + 1 < keys.size() && keys[i + 1].frame <= end)
                problem(keys[i + 1].where + ": keyframe at frame " + std::to_string(keys[i + 1].frame) +
                        " overlaps the one at frame " + std::to_string(k.frame) + " (frames " +
                        std::to_string(k.frame) + "-" + std::to_string(end) + ")");
            if (end > sym_->frames)
                problem(k.where + ": keyframe reaches frame " + std::to_string(end) +
                        ", beyond the symbol's " + std::to_string(sym_->frames) + " frames");
            k.def.frame = k.frame;
            k.def.duration = k.duration;
            sym_->layers[li].keys.push_back(std::move(k.def));
        }
    }
}

void SymbolParser::parseLabelsAndActions(const json& j) {
    std::map<int, std::string> byFrame;
    if (j.contains("labels")) {
        for (auto& [label, frame] : obj(j["labels"], "labels").items()) {
            if (label == kComment) continue;
            int f = integer(frame, sub("labels", label));
            if (f < 1 || f > sym_->frames) {
                problem("label " + inQuotes(label) + " on frame " + std::to_string(f) +
                        " is outside frames 1-" + std::to_string(sym_->frames));
                continue;
            }
            if (auto [it, fresh] = byFrame.emplace(f, label); !fresh)
                problem("labels " + inQuotes(it->second) + " and " + inQuotes(label) + " share frame " +
                        std::to_string(f));
            sym_->labels[label] = f;
        }
    }
    if (j.contains("actions")) {
        for (auto& [key, list] : obj(j["actions"], "actions").items()) {
            if (key == kComment) continue;
            std::string w = sub("actions", key);
            int f = 0;
            if (auto it = sym_->labels.find(key); it != sym_->labels.end()) {
                f = it->second;
            } else {
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), f);
                if (ec != std::errc() || end != key.data() + key.size())
                    fail(w, "actions are keyed by a frame number or a label");
            }
            if (f < 1 || f > sym_->frames) fail(w, "frame " + std::to_string(f) + " is outside the symbol");
            json names = list.is_string() ? json::array({list}) : arr(list, w);
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string& a = str(names[i], idx(w, i));
                if (a != "stop" && a != "play")
                    fail(idx(w, i), "unknown action " + inQuotes(a) + " (stop, play)");
                sym_->actions[f].push_back(a);
            }
        }
    }
}

// Only what the catalogue can express: colours and gradients, never bitmaps.
bool sameFill(const FillStyle& a, const FillStyle& b) {
    if (a.kind != b.kind || !(a.color == b.color) || !(a.from == b.from) || !(a.to == b.to) ||
        a.radius != b.radius || a.stops.size() != b.stops.size())
        return false;
    for (size_t i = 0; i < a.stops.size(); ++i)
        if (a.stops[i].offset != b.stops[i].offset || !(a.stops[i].color == b.stops[i].color)) return false;
    return true;
}

bool sameDrawing(const Graphics& a, const Graphics& b) {
    auto& x = a.items();
    auto& y = b.items();
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!sameFill(x[i].fill, y[i].fill) || !(x[i].stroke == y[i].stroke) || x[i].mesh || y[i].mesh)
            return false;
        if (x[i].path.size() != y[i].path.size()) return false;
        for (size_t k = 0; k < x[i].path.size(); ++k) {
            auto &s = x[i].path[k], &t = y[i].path[k];
            if (s.op != t.op || !(s.p[0] == t.p[0]) || !(s.p[1] == t.p[1]) || !(s.p[2] == t.p[2]))
                return false;
        }
    }
    return true;
}

bool sameInstance(const PlacementDef& a, const PlacementDef& b) {
    if (a.kind != b.kind || a.name != b.name) return false;
    switch (a.kind) {
    case PlacementDef::Kind::Symbol:
        return a.symbol == b.symbol;
    case PlacementDef::Kind::Shape:
        return sameDrawing(*a.shape, *b.shape);
    case PlacementDef::Kind::Text:
        return a.text->text == b.text->text && a.text->style == b.text->style &&
               a.text->width == b.text->width && a.text->height == b.text->height &&
               a.text->maxChars == b.text->maxChars && a.text->input == b.text->input;
    }
    return false;
}

// A kind makes its own fixture from its drawing, so only drawn bodies take an outline.
void SymbolParser::parseOutline(const json& j) {
    if (sym_->base == "BoxShape" || sym_->base == "CircleShape")
        fail("outline", "a " + sym_->base + " kind takes its fixture from its drawing, not an outline");
    auto& polys = arr(j, "outline");
    if (polys.empty()) fail("outline", "expected at least one polygon");
    for (size_t i = 0; i < polys.size(); ++i) {
        auto& pts = arr(polys[i], idx("outline", i));
        std::vector<Point> poly;
        for (size_t k = 0; k < pts.size(); ++k)
            poly.push_back(point(pts[k], idx(idx("outline", i), k)));
        if (auto why = polygonProblem(poly); !why.empty()) fail(idx("outline", i), "polygon " + why);
        sym_->outline.push_back(std::move(poly));
    }
}

// Item i of a keyframe continues item i of the keyframe just before it when it is the same thing
// (same symbol and name; same drawing; same text); otherwise it is a new instance.
void SymbolParser::assignIdentities() {
    for (auto& layer : sym_->layers) {
        for (size_t k = 0; k < layer.keys.size(); ++k) {
            auto& key = layer.keys[k];
            const KeyframeDef* prev = k > 0 ? &layer.keys[k - 1] : nullptr;
            bool adjacent = prev && prev->frame + prev->duration == key.frame;
            for (size_t i = 0; i < key.items.size(); ++i) {
                auto& p = key.items[i];
                if (adjacent && i < prev->items.size() && sameInstance(prev->items[i], p)) {
                    p.identity = prev->items[i].identity;
                    if (p.kind == PlacementDef::Kind::Shape) p.shape = prev->items[i].shape; // one drawing
                } else {
                    p.identity = nextIdentity_++;
                }
            }
        }
    }
}

// Spans of frames on which each instance name is present.
struct NameSpan {
    std::string name;
    int from, to;
    const PlacementDef* p;
};

std::vector<NameSpan> nameSpans(const SymbolDef& s) {
    std::vector<NameSpan> out;
    for (auto& layer : s.layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                if (!p.name.empty()) out.push_back({p.name, key.frame, key.frame + key.duration - 1, &p});
    return out;
}

const PlacementDef* placedAt(const std::vector<NameSpan>& spans, const std::string& name, int frame) {
    for (auto& s : spans)
        if (s.name == name && s.from <= frame && frame <= s.to) return s.p;
    return nullptr;
}

void SymbolParser::checkFrames() {
    auto spans = nameSpans(*sym_);
    std::map<std::string, std::vector<const NameSpan*>> byName;
    for (auto& s : spans)
        byName[s.name].push_back(&s);
    for (auto& [name, list] : byName) {
        // Within one layer consecutive keyframes do not overlap, so any overlap is two instances.
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b)
                if (list[a]->from <= list[b]->to && list[b]->from <= list[a]->to) {
                    int f = std::max(list[a]->from, list[b]->from);
                    problem("two instances named " + inQuotes(name) + " on frame " + std::to_string(f));
                    a = list.size();
                    break;
                }
    }
    for (auto& layer : sym_->layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                if (!p.maskName.empty() && !placedAt(spans, p.maskName, key.frame))
                    problem("frame " + std::to_string(key.frame) + ": mask " + inQuotes(p.maskName) + " of " +
                            (p.name.empty() ? "an item" : inQuotes(p.name)) + " is not on that frame");
}

// ---- cross-symbol checks ---------------------------------------------------------------------------

class Validator {
  public:
    Validator(const SymbolMap& symbols, std::vector<std::string>& problems)
        : symbols_(symbols), problems_(problems) {}
    void run();

  private:
    const SymbolDef* find(const std::string& name) const {
        auto it = symbols_.find(name);
        return it == symbols_.end() ? nullptr : it->second.get();
    }
    void problem(const SymbolDef& s, const std::string& msg) {
        problems_.push_back(s.file + ": symbol " + inQuotes(s.name) + ": " + msg);
    }
    bool pathExists(const SymbolDef& s, const std::string& path, std::optional<int> frame,
                    int depth = 0) const;
    // What a built node's find(path) would reach, on any frame: a dotted path name by name, a single
    // name at any depth.
    const PlacementDef* findChild(const SymbolDef& s, const std::string& path) const;
    void checkDeclaredChildren(const SymbolDef& s);
    void checkTimeline(const SymbolDef& s, const std::string& clip, const SymbolDef* timeline,
                       const ChildDecl& d);
    Rect fillRect(const SymbolDef& s, int frame, int depth) const;
    void checkRecursion();

    const SymbolMap& symbols_;
    std::vector<std::string>& problems_;
};

// A dotted path of instance names: the first on `frame` (any frame if unset), the rest inside the
// named instance's symbol on any of its frames.
bool Validator::pathExists(const SymbolDef& s, const std::string& path, std::optional<int> frame,
                           int depth) const {
    if (depth > 32) return false;
    size_t dot = path.find('.');
    std::string head = path.substr(0, dot);
    for (auto& layer : s.layers)
        for (auto& key : layer.keys) {
            if (frame && (*frame < key.frame || *frame >= key.frame + key.duration)) continue;
            for (auto& p : key.items) {
                if (p.name != head) continue;
                if (dot == std::string::npos) return true;
                const SymbolDef* child = p.kind == PlacementDef::Kind::Symbol ? find(p.symbol) : nullptr;
                if (child && pathExists(*child, path.substr(dot + 1), std::nullopt, depth + 1)) return true;
            }
        }
    return false;
}

const PlacementDef* Validator::findChild(const SymbolDef& s, const std::string& path) const {
    auto named = [](const SymbolDef& in, const std::string& name) -> const PlacementDef* {
        for (auto& layer : in.layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items)
                    if (p.name == name) return &p;
        return nullptr;
    };
    auto symbolOf = [this](const PlacementDef* p) {
        return p && p->kind == PlacementDef::Kind::Symbol ? find(p->symbol) : nullptr;
    };
    if (path.find('.') != std::string::npos) {
        const SymbolDef* in = &s;
        const PlacementDef* p = nullptr;
        for (size_t from = 0; in; in = symbolOf(p)) {
            const size_t dot = path.find('.', from);
            p = named(*in, path.substr(from, dot - from));
            if (!p || dot == std::string::npos) return p;
            from = dot + 1;
        }
        return nullptr;
    }
    std::deque<const SymbolDef*> queue{&s};
    std::set<const SymbolDef*> seen{&s};
    while (!queue.empty()) {
        const SymbolDef* in = queue.front();
        queue.pop_front();
        if (const PlacementDef* p = named(*in, path)) return p;
        for (auto& layer : in->layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items)
                    if (const SymbolDef* c = symbolOf(&p); c && seen.insert(c).second) queue.push_back(c);
    }
    return nullptr;
}

void Validator::checkDeclaredChildren(const SymbolDef& s) {
    const std::string cls = s.className.empty() ? s.name : s.className;
    for (const ChildDecl& d : ClassRegistry::instance().children(cls)) {
        if (d.path.empty()) {
            checkTimeline(s, s.name, &s, d);
            continue;
        }
        const PlacementDef* p = findChild(s, d.path);
        if (!p) {
            if (d.required) problem(s, "code needs child " + inQuotes(d.path) + " which the symbol lacks");
            continue;
        }
        if (d.kind == ChildKind::Text && p->kind != PlacementDef::Kind::Text)
            problem(s, "code reads child " + inQuotes(d.path) + " as a text, but it is not one");
        if (!d.frames.empty() || !d.labels.empty())
            checkTimeline(s, d.path, p->kind == PlacementDef::Kind::Symbol ? find(p->symbol) : nullptr, d);
    }
}

// The frames and labels a declaration asks of the timeline of `clip` (a child of `s`, or `s` itself),
// whose symbol is `timeline` (null when the child is no symbol instance).
void Validator::checkTimeline(const SymbolDef& s, const std::string& clip, const SymbolDef* timeline,
                              const ChildDecl& d) {
    std::string whose = ": it is not a symbol instance";
    if (timeline) {
        const int n = timeline->frames;
        whose = (timeline == &s ? ": it has " : ": its symbol " + inQuotes(timeline->name) + " has ") +
                std::to_string(n) + (n == 1 ? " frame" : " frames");
    }
    for (int f : d.frames)
        if (!timeline || f < 1 || f > timeline->frames)
            problem(s, "clip " + inQuotes(clip) + " lacks frame " + std::to_string(f) + whose);
    for (const std::string& l : d.labels)
        if (!timeline || !timeline->labels.count(l))
            problem(s, "clip " + inQuotes(clip) + " lacks label " + inQuotes(l) +
                           (!timeline ? whose
                            : timeline == &s
                                ? ""
                                : ": its symbol " + inQuotes(timeline->name) + " has no such label"));
}

Rect Validator::fillRect(const SymbolDef& s, int frame, int depth) const {
    Rect r;
    if (depth > 32) return r;
    for (auto& layer : s.layers)
        for (auto& key : layer.keys) {
            if (frame < key.frame || frame >= key.frame + key.duration) continue;
            for (auto& p : key.items) {
                Matrix m = Matrix::fromTransform(p.transform.x, p.transform.y, p.transform.rotation,
                                                 p.transform.scaleX, p.transform.scaleY);
                Rect local;
                if (p.kind == PlacementDef::Kind::Shape)
                    local = p.shape->fillBounds();
                else if (p.kind == PlacementDef::Kind::Symbol)
                    if (auto c = find(p.symbol))
                        local = fillRect(*c, std::min(p.startFrame, c->frames), depth + 1);
                if (!local.empty()) r = r.united(m.transformRect(local));
            }
        }
    return r;
}

void Validator::checkRecursion() {
    enum class Mark { None, Active, Done };
    std::map<const SymbolDef*, Mark> marks;
    std::vector<std::string> stack;
    std::set<std::string> reported;
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
        marks[&s] = Mark::Active;
        stack.push_back(s.name);
        std::set<std::string> uses;
        for (auto& layer : s.layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items)
                    if (p.kind == PlacementDef::Kind::Symbol) uses.insert(p.symbol);
        for (auto& u : uses) {
            const SymbolDef* c = find(u);
            if (!c) continue;
            Mark m = marks[c];
            if (m == Mark::Active) {
                auto from = std::find(stack.begin(), stack.end(), u);
                std::string cycle;
                for (auto it = from; it != stack.end(); ++it)
                    cycle += *it + " -> ";
                if (reported.insert(u).second) problem(*c, "contains itself: " + cycle + u);
            } else if (m == Mark::None) {
                visit(*c);
            }
        }
        stack.pop_back();
        marks[&s] = Mark::Done;
    };
    for (auto& [name, s] : symbols_)
        if (marks[s.get()] == Mark::None) visit(*s);
}

void Validator::run() {
    for (auto& [name, sp] : symbols_) {
        const SymbolDef& s = *sp;
        for (auto& layer : s.layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items) {
                    if (p.kind != PlacementDef::Kind::Symbol) continue;
                    std::string at = "frame " + std::to_string(key.frame) +
                                     (p.name.empty() ? "" : " instance " + inQuotes(p.name)) + ": ";
                    const SymbolDef* c = find(p.symbol);
                    if (!c) {
                        problem(s, at + "uses unknown symbol " + inQuotes(p.symbol));
                        continue;
                    }
                    if (p.startFrame > c->frames)
                        problem(s, at + "startFrame " + std::to_string(p.startFrame) + " is beyond the " +
                                       std::to_string(c->frames) + " frames of " + inQuotes(c->name));
                    std::optional<JointProps> joint = p.joint;
                    if (joint && c->joint) joint->mergeFrom(*c->joint);
                    if (!joint) joint = c->joint;
                    if (!joint) continue;
                    for (auto* body : {&joint->bodyA, &joint->bodyB}) {
                        if (!*body || (*body)->empty()) continue; // the ground
                        if (!pathExists(s, **body, key.frame))
                            problem(s, at + "joint body " + inQuotes(**body) +
                                           " is not an instance on that frame");
                    }
                }
        checkDeclaredChildren(s);
        bool fixture = s.body || s.base == "BoxShape" || s.base == "CircleShape";
        if (fixture && fillRect(s, 1, 0).empty())
            problem(s, "is a physics shape but its frame 1 has no filled area to make a fixture from");
        if (s.requirements.is_object()) {
            auto list = [&](const char* key) {
                const json& v = s.requirements.contains(key) ? s.requirements[key] : json::array();
                if (!v.is_array()) problem(s, std::string("requires.") + key + " must be an array");
                return v.is_array() ? v : json::array();
            };
            for (auto& f : list("frames")) {
                if (!f.is_number_integer())
                    problem(s, "requires.frames holds a non-integer");
                else if (f.get<int>() < 1 || f.get<int>() > s.frames)
                    problem(s, "code needs frame " + f.dump() + " but the symbol has " +
                                   std::to_string(s.frames));
            }
            for (auto& l : list("labels")) {
                if (!l.is_string())
                    problem(s, "requires.labels holds a non-string");
                else if (!s.labels.count(l.get<std::string>()))
                    problem(s, "code needs label " + l.dump() + " which the symbol lacks");
            }
            for (auto& c : list("children")) {
                if (!c.is_string())
                    problem(s, "requires.children holds a non-string");
                else if (!pathExists(s, c.get<std::string>(), std::nullopt))
                    problem(s, "code needs child " + c.dump() + " which the symbol lacks");
            }
        }
    }
    checkRecursion();
}

// Symbols of one document converted ahead on another thread, with the problems each one had.
struct Converted {
    std::unique_ptr<SymbolDef> def;
    std::vector<std::string> problems;
};
using ConvertedDoc = std::map<std::string, Converted>;
// What loadJson finds converted for the document it loads (loadDirectory sets it around each call).
thread_local ConvertedDoc* convertedAhead = nullptr;

// Runs job(0) .. job(n - 1) on a few threads; what the first failing job threw is thrown here, as it would
// have been had they run one after another.
void inParallel(size_t n, const std::function<void(size_t)>& job) {
    const size_t threads =
        std::min<size_t>(n, std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4));
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failed(n);
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) {
            try {
                job(i);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(worker);
        worker();
    }
    for (auto& e : failed)
        if (e) std::rethrow_exception(e);
}

[[noreturn]] void throwProblems(const std::vector<std::string>& problems) {
    std::string msg = "art catalogue: " + std::to_string(problems.size()) +
                      (problems.size() == 1 ? " problem" : " problems");
    for (auto& p : problems)
        msg += "\n  " + p;
    throw ArtError(msg);
}

// Far deeper than the format nests (a catalogue goes about 15 deep); anything deeper is refused while
// parsing, before a copy or a check would recurse through it.
constexpr int kMaxDepth = 32;

struct TooDeep {};

// Parses JSON text, refusing duplicate keys (nlohmann would keep the last one silently), nesting deeper
// than the format needs and numbers out of range, each named by file and, inside one, the symbol or
// recipe.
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

} // namespace

void ArtLibrary::loadJson(const nlohmann::json& doc, const std::string& fileName) {
    std::vector<std::string> problems;
    auto top = [&](const std::string& msg) { problems.push_back(fileName + ": " + msg); };
    if (!doc.is_object()) {
        top(std::string("a catalogue document is a JSON object, got ") + doc.type_name());
        throwProblems(problems);
    }
    for (auto& [k, v] : doc.items())
        if (k != kComment && k != "symbols" && k != "sounds" && k != "music" && k != "settings" &&
            k != "palette")
            top("unknown top-level key " + inQuotes(k));

    // Nothing of a failing document is kept, so build everything aside first.
    Palette palette = palette_;
    if (doc.contains("palette")) {
        if (!doc["palette"].is_object())
            top("\"palette\" must be an object");
        else
            for (auto& [name, v] : doc["palette"].items()) {
                auto rgb = v.is_string() ? parseHex(v.get<std::string>()) : std::nullopt;
                if (!rgb)
                    top("palette colour " + inQuotes(name) + " must be \"#rrggbb\"");
                else if (auto [it, fresh] = palette.emplace(name, *rgb); !fresh && it->second != *rgb)
                    top("palette colour " + inQuotes(name) + " is defined twice with different values");
            }
    }
    auto recipes = [&](const char* key, const std::map<std::string, json>& existing) {
        std::map<std::string, json> out;
        if (!doc.contains(key)) return out;
        if (!doc[key].is_object()) {
            top(inQuotes(key) + " must be an object");
            return out;
        }
        for (auto& [name, v] : doc[key].items()) {
            if (name == kComment) continue;
            if (existing.count(name)) top(std::string(key) + " " + inQuotes(name) + " is defined twice");
            out[name] = v;
        }
        return out;
    };
    auto sounds = recipes("sounds", sounds_);
    auto music = recipes("music", music_);
    json settings = json::object();
    if (doc.contains("settings")) {
        if (!doc["settings"].is_object())
            top("\"settings\" must be an object");
        else
            for (auto& [k, v] : doc["settings"].items()) {
                if (k == kComment) continue;
                if (!v.is_string())
                    top("setting " + inQuotes(k) + " must be a string");
                else if (settings_.contains(k))
                    top("setting " + inQuotes(k) + " is defined twice");
                else
                    settings[k] = v;
            }
    }

    std::vector<std::unique_ptr<SymbolDef>> parsed;
    if (doc.contains("symbols")) {
        if (!doc["symbols"].is_object()) {
            top("\"symbols\" must be an object");
        } else {
            SymbolParser parser(palette, problems);
            for (auto& [name, j] : doc["symbols"].items()) {
                if (name == kComment) continue;
                if (auto it = symbols_.find(name); it != symbols_.end()) {
                    top("symbol " + inQuotes(name) + " is already defined in " + it->second->file);
                    continue;
                }
                if (name.empty() || name.find('.') != std::string::npos) {
                    top("symbol name " + inQuotes(name) + " must be non-empty and without dots");
                    continue;
                }
                if (convertedAhead) {
                    if (auto it = convertedAhead->find(name); it != convertedAhead->end()) {
                        problems.insert(problems.end(), it->second.problems.begin(),
                                        it->second.problems.end());
                        if (it->second.def) parsed.push_back(std::move(it->second.def));
                        continue;
                    }
                }
                if (auto s = parser.parse(name, j, fileName)) parsed.push_back(std::move(s));
            }
        }
    }
    if (!problems.empty()) throwProblems(problems);

    palette_ = std::move(palette);
    for (const auto& [name, recipe] : sounds)
        soundFiles_[name] = fileName;
    for (const auto& [name, recipe] : music)
        musicFiles_[name] = fileName;
    sounds_.merge(sounds);
    music_.merge(music);
    settings_.update(settings);
    for (auto& s : parsed)
        addSymbol(std::move(s));

    // Link placements to their symbols, including earlier documents' references to this one.
    for (auto& [name, s] : symbols_)
        for (auto& layer : s->layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items) {
                    if (p.kind != PlacementDef::Kind::Symbol || p.symbolDef) continue;
                    auto it = symbols_.find(p.symbol);
                    if (it == symbols_.end()) continue;
                    p.symbolDef = it->second.get();
                    if (p.body && p.symbolDef->body) p.body->mergeFrom(*p.symbolDef->body);
                    if (p.joint && p.symbolDef->joint) p.joint->mergeFrom(*p.symbolDef->joint);
                }
}

void ArtLibrary::loadDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        throw ArtError("art catalogue: " + dir.string() + " is not a directory");
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) throw ArtError("art catalogue: cannot read " + dir.string() + ": " + ec.message());
    if (files.empty()) throw ArtError("art catalogue: no *.json in " + dir.string());
    std::sort(files.begin(), files.end());

    // Reading and parsing the files, and converting their symbols, take most of start-up's art time and
    // depend on nothing but the text and the shared palette: they run in parallel, and everything that
    // depends on order (duplicates, linking, the problem list) stays in file order below.
    std::vector<std::string> problems;
    struct Doc {
        std::string shown;
        json j;
        std::vector<std::string> problems;
        ConvertedDoc converted;
    };
    std::vector<Doc> read(files.size());
    inParallel(files.size(), [&](size_t i) {
        Doc& d = read[i];
        d.shown = (dir.filename() / files[i].lexically_relative(dir)).generic_string();
        std::ifstream in(files[i], std::ios::binary);
        if (!in) {
            d.problems.push_back(d.shown + ": cannot be read");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        d.j = parseStrict(text.str(), d.shown, d.problems);
    });
    std::vector<Doc*> docs;
    for (Doc& d : read) {
        problems.insert(problems.end(), d.problems.begin(), d.problems.end());
        if (!d.j.is_null()) docs.push_back(&d);
    }
    // Any document may use a colour that a later one names.
    for (Doc* d : docs) {
        const json& j = d->j;
        if (!j.is_object() || !j.contains("palette") || !j["palette"].is_object()) continue;
        for (auto& [name, v] : j["palette"].items())
            if (auto rgb = v.is_string() ? parseHex(v.get<std::string>()) : std::nullopt)
                palette_.emplace(name, *rgb);
    }
    // Every document converts against this same palette (loadJson adds nothing new to it).
    inParallel(docs.size(), [&](size_t i) {
        Doc& d = *docs[i];
        if (!d.j.is_object() || !d.j.contains("symbols") || !d.j["symbols"].is_object()) return;
        for (auto& [name, sj] : d.j["symbols"].items()) {
            if (name == kComment || name.empty() || name.find('.') != std::string::npos) continue;
            Converted c;
            SymbolParser parser(palette_, c.problems);
            c.def = parser.parse(name, sj, d.shown);
            d.converted.emplace(name, std::move(c));
        }
    });
    struct Ahead {
        explicit Ahead(ConvertedDoc& c) { convertedAhead = &c; }
        ~Ahead() { convertedAhead = nullptr; }
    };
    for (Doc* d : docs) {
        Ahead ahead(d->converted);
        try {
            loadJson(d->j, d->shown);
        } catch (const ArtError& e) {
            std::istringstream lines(e.what());
            std::string line;
            std::getline(lines, line); // the count
            while (std::getline(lines, line))
                problems.push_back(line.substr(2));
        }
    }
    // Letting go of the parsed documents takes a while and nothing waits for it; the memory goes back to
    // the system after. A later load (tests) waits for the one before.
    static std::jthread release;
    release = std::jthread([docs = std::move(read)]() mutable {
        docs.clear();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
    if (!problems.empty()) throwProblems(problems);
    // Only a fully loaded catalogue is worth cross-checking: missing documents would show as
    // unknown symbols everywhere.
    validate();
}

void ArtLibrary::checkCodeNeeds() const {
    std::vector<std::string> problems;
    const auto& registry = ClassRegistry::instance();
    for (const std::string& name : registry.requiredSymbols())
        if (!symbols_.count(name))
            problems.push_back("code builds symbol " + inQuotes(name) + ", which no file defines");
    std::set<std::string> bound;
    for (auto& [name, s] : symbols_) {
        bound.insert(s->className.empty() ? name : s->className);
        // A class given other than the export name must exist: the symbol would be built as its base.
        if (s->className != name && !registry.has(s->className))
            problems.push_back(s->file + ": symbol " + inQuotes(name) + ": class " + inQuotes(s->className) +
                               " is no class the code registers");
    }
    for (const std::string& cls : registry.names())
        if (!registry.children(cls).empty() && !bound.count(cls))
            problems.push_back("class " + inQuotes(cls) + " declares children, but no symbol " +
                               inQuotes(cls) + " is defined");
    if (!problems.empty()) throwProblems(problems);
}

void ArtLibrary::checkRecipes(const RecipeCheck& check) const {
    std::vector<std::string> problems;
    auto each = [&](const std::map<std::string, json>& recipes,
                    const std::map<std::string, std::string>& files, bool music) {
        for (const auto& [name, recipe] : recipes) {
            std::string why = check(recipe, music);
            if (why.empty()) continue;
            auto file = files.find(name);
            problems.push_back((file == files.end() ? std::string("<memory>") : file->second) + ": " +
                               (music ? "music " : "sound ") + inQuotes(name) + ": " + why);
        }
    };
    each(sounds_, soundFiles_, false);
    each(music_, musicFiles_, true);
    if (!problems.empty()) throwProblems(problems);
}

void ArtLibrary::validate() const {
    std::vector<std::string> problems;
    Validator(symbols_, problems).run();
    if (!problems.empty()) throwProblems(problems);
}

} // namespace rt
