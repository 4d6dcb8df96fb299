/*
 * Cross-checks a loaded catalogue and reports its problems together. validate() converts the
 * catalogue, then has a Validator walk the symbols and append messages to a shared list, which is
 * thrown as one error if it is not empty. Cycles are looked for last, so the earlier searches
 * through nested symbols each have their own bound. checkCodeNeeds compares the catalogue with the
 * class registry, and checkRecipes hands the sound and music recipes to a caller's check; both
 * collect and throw in the same way.
 */
#include "runtime/art/ArtValidator.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/art/PhysicalValues.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

namespace rt {

namespace artload {

// A dotted path of instance names: the first on `frame` (any frame if unset), the rest inside the
// named instance's symbol on any of its frames.
bool Validator::pathExists(const SymbolDef& s, const std::string& path, std::optional<int> frame,
                           int depth) const {
    // Each level uses up one name of the path, so the search ends even in a symbol that contains
    // itself. The limit refuses paths of more than 33 names.
    if (depth > 32) return false;
    size_t dot = path.find('.');
    std::string head = path.substr(0, dot);
    for (auto& layer : s.layers)
        for (auto& key : layer.keys) {
            // A key holds the half-open range from frame to frame + duration: frame 5 with
            // duration 3 covers 5, 6 and 7.
            if (frame && (*frame < key.frame || *frame >= key.frame + key.duration)) continue;
            for (auto& p : key.items) {
                if (p.name != head) continue;
                if (dot == std::string::npos) return true;
                const SymbolDef* child = p.kind == PlacementDef::Kind::Symbol ? find(p.symbol) : nullptr;
                // A miss inside this child does not end the search, since another key may place a
                // different symbol under the same name.
                if (child && pathExists(*child, path.substr(dot + 1), std::nullopt, depth + 1)) return true;
            }
        }
    return false;
}

// The first match in layer, key and item order wins. Unlike pathExists, a dotted path follows that
// match alone and does not go back to try another placement of the same name. The result points
// into the symbol's own layers, so it is valid only as long as they are.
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
        // For "arm.hand" the first round looks up "arm" and moves `from` to 4; the second finds no
        // dot, takes the rest, "hand", and returns what it finds. If "arm" is no symbol instance,
        // symbolOf gives null and the loop ends.
        for (size_t from = 0; in; in = symbolOf(p)) {
            const size_t dot = path.find('.', from);
            p = named(*in, path.substr(from, dot - from));
            if (!p || dot == std::string::npos) return p;
            from = dot + 1;
        }
        return nullptr;
    }
    // Breadth first, so the shallowest match wins. `seen` queues a symbol once, which saves
    // repeated work and ends the search when symbols contain each other.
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
    // The same fallback as in checkCodeNeeds: a symbol without a class name is matched to the
    // class of its export name.
    const std::string cls = s.className.empty() ? s.name : s.className;
    for (const ChildDecl& d : ClassRegistry::instance().children(cls)) {
        // An empty path addresses the symbol itself, so only its frames and labels are checked.
        if (d.path.empty()) {
            checkTimeline(s, s.name, &s, d);
            continue;
        }
        const PlacementDef* p = findChild(s, d.path);
        if (!p) {
            // A missing optional child is accepted, and the frames and labels declared for it are
            // skipped.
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
    // This ending stands when there is no timeline; every frame and label asked for is then
    // reported as lacking.
    std::string whose = ": it is not a symbol instance";
    if (timeline) {
        const int n = timeline->frames;
        // The address tells the symbol itself from a child. A child whose symbol "door" has one
        // frame gives `: its symbol "door" has 1 frame`.
        whose = (timeline == &s ? ": it has " : ": its symbol " + inQuotes(timeline->name) + " has ") +
                std::to_string(n) + (n == 1 ? " frame" : " frames");
    }
    // Frames count from 1, and each one out of range becomes a problem of its own.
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

// Returns the box around the filled areas shown on one frame, in the coordinates of `s`. Each
// placement's box is measured in its own space, then carried through its transform into the
// parent's.
Rect Validator::fillRect(const SymbolDef& s, int frame, int depth) const {
    Rect r;
    // run() calls this before checkRecursion, so a symbol that contains itself can get here;
    // without the limit it would recurse without end.
    if (depth > 32) return r;
    for (auto& layer : s.layers)
        for (auto& key : layer.keys) {
            if (frame < key.frame || frame >= key.frame + key.duration) continue;
            for (auto& p : key.items) {
                Matrix m = Matrix::fromTransform(p.transform.x, p.transform.y, p.transform.rotation,
                                                 p.transform.scaleX, p.transform.scaleY);
                // Stays empty for texts and unknown symbols, which therefore add nothing to the
                // union.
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

// A depth-first walk over which symbol uses which. Meeting a symbol that is still Active means the
// current chain leads back to it; a Done symbol has been explored and is not entered again.
void Validator::checkRecursion() {
    // None must stay first: marks[...] creates a missing entry with the value zero, which has to
    // mean unvisited.
    enum class Mark { None, Active, Done };
    std::map<const SymbolDef*, Mark> marks;
    // Names of the Active symbols, outermost first; it must be pushed and popped in step with the
    // marks.
    std::vector<std::string> stack;
    std::set<std::string> reported;
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
        marks[&s] = Mark::Active;
        stack.push_back(s.name);
        // A set, so a symbol placed many times is followed once.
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
                // With the stack A, B, C and C using B, the text becomes "B -> C -> B"; A only
                // leads to the cycle and is left out. This relies on a symbol's name being equal
                // to its key in the map.
                auto from = std::find(stack.begin(), stack.end(), u);
                std::string cycle;
                for (auto it = from; it != stack.end(); ++it)
                    cycle += *it + " -> ";
                // A symbol that closes several cycles is reported for the first one only.
                if (reported.insert(u).second) problem(*c, "contains itself: " + cycle + u);
            } else if (m == Mark::None) {
                visit(*c);
            }
        }
        stack.pop_back();
        marks[&s] = Mark::Done;
    };
    // Starting from every unvisited symbol also reaches cycles that no other symbol uses.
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
                        // The checks below read the symbol's definition, so an unknown one ends
                        // here with a single problem.
                        continue;
                    }
                    if (p.startFrame > c->frames)
                        problem(s, at + "startFrame " + std::to_string(p.startFrame) + " is beyond the " +
                                       std::to_string(c->frames) + " frames of " + inQuotes(c->name));
                    // Merged on a copy, leaving the catalogue untouched. The placement's values
                    // win and the symbol's fill the gaps, so limits and bodies are judged as
                    // combined: a placement may set only bodyA and take bodyB from its symbol.
                    std::optional<JointProps> joint = p.joint;
                    if (joint && c->joint) joint->mergeFrom(*c->joint);
                    if (!joint) joint = c->joint;
                    if (!joint) continue;
                    if (auto why = jointLimitsProblem(*joint); !why.empty()) problem(s, at + why);
                    for (auto* body : {&joint->bodyA, &joint->bodyB}) {
                        if (!*body || (*body)->empty()) continue; // the ground
                        // The first name of the path must be present on the keyframe's first
                        // frame; names after a dot may be on any frame of the nested symbol.
                        if (!pathExists(s, **body, key.frame))
                            problem(s, at + "joint body " + inQuotes(**body) +
                                           " is not an instance on that frame");
                    }
                }
        checkDeclaredChildren(s);
        // A `body` entry makes a symbol count as a physics shape even if it sets no field in it.
        bool fixture = s.body || s.base == "BoxShape" || s.base == "CircleShape";
        if (fixture && fillRect(s, 1, 0).empty())
            problem(s, "is a physics shape but its frame 1 has no filled area to make a fixture from");
        if (s.requirements.is_object()) {
            // An absent key gives an empty array, and a value of another type is reported once and
            // then treated as empty, so the loops below need no checks of their own. The result is
            // a copy that each range-for keeps alive.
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
                // Here a name must be reachable from the top level, on any frame; unlike
                // findChild, a single name is not searched for at depth.
                if (!c.is_string())
                    problem(s, "requires.children holds a non-string");
                else if (!pathExists(s, c.get<std::string>(), std::nullopt))
                    problem(s, "code needs child " + c.dump() + " which the symbol lacks");
            }
        }
    }
    checkRecursion();
}

} // namespace artload

using namespace artload;

void ArtLibrary::checkCodeNeeds() const {
    convertAll();
    // Taken after convertAll has returned and held until the function leaves, also when it throws.
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    const auto& registry = ClassRegistry::instance();
    for (const std::string& name : registry.requiredSymbols())
        if (!symbols_.count(name))
            problems.push_back("code builds symbol " + inQuotes(name) + ", which no file defines");
    // Class names that some symbol stands for, collected so that the last loop can find classes
    // left without one.
    std::set<std::string> bound;
    for (auto& [name, s] : symbols_) {
        bound.insert(s->className.empty() ? name : s->className);
        // A class given other than the export name must exist: the symbol would be built as its base.
        if (s->className != name && !registry.has(s->className))
            problems.push_back(s->file + ": symbol " + inQuotes(name) + ": class " + inQuotes(s->className) +
                               " is no class the code registers");
    }
    // checkDeclaredChildren goes symbol by symbol, so the declarations of a class without a symbol
    // would otherwise go unnoticed.
    for (const std::string& cls : registry.names())
        if (!registry.children(cls).empty() && !bound.count(cls))
            problems.push_back("class " + inQuotes(cls) + " declares children, but no symbol " +
                               inQuotes(cls) + " is defined");
    if (!problems.empty()) throwProblems(problems);
}

// `check` returns an empty string for a good recipe, otherwise the reason, and its second argument
// tells music from sound. It is called while mutex_ is held.
void ArtLibrary::checkRecipes(const RecipeCheck& check) const {
    convertAll();
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    auto each = [&](const std::map<std::string, json>& recipes,
                    const std::map<std::string, std::string>& files, bool music) {
        for (const auto& [name, recipe] : recipes) {
            std::string why = check(recipe, music);
            if (why.empty()) continue;
            auto file = files.find(name);
            // A recipe with no recorded file is reported under "<memory>".
            problems.push_back((file == files.end() ? std::string("<memory>") : file->second) + ": " +
                               (music ? "music " : "sound ") + inQuotes(name) + ": " + why);
        }
    };
    each(sounds_, soundFiles_, false);
    each(music_, musicFiles_, true);
    if (!problems.empty()) throwProblems(problems);
}

void ArtLibrary::validate() const {
    convertAll();
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    Validator(symbols_, problems).run();
    if (!problems.empty()) throwProblems(problems);
}

} // namespace rt
