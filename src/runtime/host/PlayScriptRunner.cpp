/*
 * Plays a script's commands into the stage as pointer and key input, and answers what is due once
 * a frame is drawn: shots, trees, quitting. Feeding a frame first advances the gestures begun
 * earlier, then starts the commands that have come due; taps, drags and aligns stay in a list of
 * active gestures until their release is queued. The questions asked after drawing scan the whole
 * script for an exact frame and don't depend on how far feeding has got. Node paths are looked up
 * when a command runs, and a failed lookup is counted and logged with the nearest name instead of
 * stopping the script.
 */
#include "runtime/host/PlayScriptRunner.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <exception>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <typeinfo>

namespace rt {

namespace {

namespace fs = std::filesystem;
using Phase = PointerInput::Phase;

std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string fmt(Point p) {
    return fmt(p.x) + " " + fmt(p.y);
}

Point centreOf(const DisplayNode& n) {
    Rect r = n.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Breadth first among the children of `from`, looking through unnamed nodes; `anyDepth` also looks
// through named ones.
DisplayNode* search(const DisplayNode& from, std::string_view name, bool anyDepth) {
    // The start node itself is not tested, only what lies below it. Children are compared as their
    // parent is taken from the queue, so the match nearest the start wins.
    std::deque<const DisplayNode*> queue{&from};
    while (!queue.empty()) {
        const DisplayNode* n = queue.front();
        queue.pop_front();
        for (const auto& c : n->children()) {
            if (c->name() == name) return c.get();
            // An unnamed child is entered even without anyDepth, so a node inside it counts as if
            // it stood directly under the parent.
            if (anyDepth || c->name().empty()) queue.push_back(c.get());
        }
    }
    return nullptr;
}

// Edits between two names, letter case ignored.
size_t distance(std::string_view a, std::string_view b) {
    // Edit distance in a single row: row[j] is the cost of turning the letters of a seen so far
    // into the first j letters of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so the
    // distance is 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The value from the previous row is saved before it is overwritten, because the next
            // column needs it as its diagonal.
            const size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The named node under `from` that `search` would look at whose name is closest to `name`, if any
// comes close enough to be a slip rather than another name.
DisplayNode* closest(const DisplayNode& from, std::string_view name, bool anyDepth) {
    // Names of up to 8 letters may differ by 2 edits, a name of 12 by 4. Starting one above the
    // limit with a strict comparison admits the limit itself, and on a tie keeps the node met
    // first, which is never the deeper one.
    const size_t limit = std::max<size_t>(2, name.size() / 3);
    DisplayNode* best = nullptr;
    size_t bestDistance = limit + 1;
    std::deque<const DisplayNode*> queue{&from};
    while (!queue.empty()) {
        const DisplayNode* n = queue.front();
        queue.pop_front();
        for (const auto& c : n->children()) {
            if (!c->name().empty()) {
                const size_t d = distance(name, c->name());
                if (d < bestDistance) best = c.get(), bestDistance = d;
            }
            if (anyDepth || c->name().empty()) queue.push_back(c.get());
        }
    }
    return best;
}

std::string className(const DisplayNode& n) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(n).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(n).name();
    return name.rfind("rt::", 0) == 0 ? name.substr(4) : name;
}

std::string rounded(double v) {
    return fmt(std::round(v * 10) / 10);
}

const char* verb(PlayCommand::Type t) {
    switch (t) {
    case PlayCommand::Type::Tap:
        return "tap";
    case PlayCommand::Type::Press:
        return "press";
    case PlayCommand::Type::Move:
        return "move";
    case PlayCommand::Type::Release:
        return "release";
    case PlayCommand::Type::Drag:
        return "drag";
    case PlayCommand::Type::Align:
        return "align";
    case PlayCommand::Type::KeyDown:
        return "key down";
    case PlayCommand::Type::KeyUp:
        return "key up";
    case PlayCommand::Type::Shot:
        return "shot";
    case PlayCommand::Type::Quit:
        return "quit";
    case PlayCommand::Type::Tree:
        return "tree";
    }
    return "";
}

} // namespace

PlayScriptRunner::PlayScriptRunner(PlayScript script) : script_(std::move(script)) {}

DisplayNode* PlayScriptRunner::findNode(const DisplayNode& root, std::string_view path) {
    // A lone name is sought at any depth, but the first name of a longer path must be reachable
    // from the root through unnamed nodes alone.
    if (path.find('/') == std::string_view::npos) return search(root, path, true);
    const DisplayNode* cur = &root;
    DisplayNode* found = nullptr;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Each name is looked for under the node found for the one before. There is no going back:
        // if two nodes are called "a" and only the second holds "b", "a/b" finds nothing.
        found = search(*cur, seg, false);
        if (!found) return nullptr;
        cur = found;
    }
    return found;
}

std::string PlayScriptRunner::pathOf(const DisplayNode& node) {
    std::string path;
    // The walk stops at the node without a parent, so the stage's own name never appears in the
    // path.
    for (const DisplayNode* n = &node; n && n->parent(); n = n->parent()) {
        if (n->name().empty()) continue;
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path;
}

std::string PlayScriptRunner::nearestPath(const DisplayNode& root, std::string_view path) {
    if (path.find('/') == std::string_view::npos) {
        const DisplayNode* n = closest(root, path, true);
        return n ? pathOf(*n) : "";
    }
    const DisplayNode* cur = &root;
    // Only until the first name is matched may the search go to any depth; later names must follow
    // the path's structure.
    bool first = true;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // The first name may stand deeper than the path says (a parent left out).
        const DisplayNode* next = search(*cur, seg, false);
        if (!next && first) next = search(*cur, seg, true);
        // With "menu" on the stage holding "play", the path "menu/plya" matches "menu" exactly,
        // then takes "play" at 2 edits, giving "menu/play".
        if (!next) next = closest(*cur, seg, first);
        // What has matched so far is still a useful hint, so the walk stops here without
        // discarding it.
        if (!next) break;
        cur = next;
        first = false;
    }
    return cur == &root ? "" : pathOf(*cur);
}

std::vector<std::string> PlayScriptRunner::describeTree(const DisplayNode& node) {
    std::vector<std::string> out;
    // An explicit stack replaces recursion, so a deep tree doesn't use up the call stack. The
    // depth stored with each node sets its indent.
    std::vector<std::pair<const DisplayNode*, size_t>> todo{{&node, 0}};
    while (!todo.empty()) {
        // The pair is copied, not referenced, because the next line removes it from the vector.
        auto [n, depth] = todo.back();
        todo.pop_back();
        std::string line(2 * depth, ' ');
        line += n->name().empty() ? "-" : n->name();
        const std::string cls = className(*n);
        line += " " + cls;
        // The symbol is left out when it would only repeat the class name.
        if (!n->symbolName().empty() && n->symbolName() != cls) line += " symbol " + n->symbolName();
        line += n->visible() ? " visible" : " hidden";
        const Rect r = n->getBounds(nullptr);
        line += " " + rounded(r.x) + " " + rounded(r.y) + " " + rounded(r.width) + " " + rounded(r.height);
        out.push_back(std::move(line));
        // Children bottom to top, as they are drawn.
        const auto& kids = n->children();
        // Pushed in reverse because the stack hands them back the other way round: for children a
        // and b, a comes off first and its whole subtree is listed before b.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            todo.emplace_back(it->get(), depth + 1);
    }
    return out;
}

std::string PlayScriptRunner::shotProblem(const fs::path& folder, const std::string& file) {
    // A script named without a directory has an empty folder, which can't be resolved as a path.
    const fs::path base = folder.empty() ? fs::path(".") : folder;
    std::error_code ec;
    const fs::path root = fs::canonical(base, ec);
    if (ec) return "the script's folder cannot be resolved: " + ec.message();
    const fs::path target = base / file;
    // The part that exists, links resolved; a folder still missing fails when the shot is written.
    const fs::path parent = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) return "its folder " + target.parent_path().string() + " cannot be resolved: " + ec.message();
    // Both sides have their links resolved by now, so comparing the text is enough. With the root
    // at /s, a parent of /s/art gives "art", /s itself gives ".", and /x gives "../x", which is
    // refused.
    const fs::path inside = parent.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return "it would land in " + parent.string() + ", outside the script's folder";
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and report the file behind it.
    // When the call fails, as it does for a file not yet there, nothing is refused; an existing
    // plain file is accepted too.
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "it is a symbolic link, which is never written through";
        if (!S_ISREG(st.st_mode)) return "something other than a plain file is there";
    }
    return "";
}

namespace {
std::string namesNoNode(const DisplayNode& root, const std::string& path) {
    const std::string near = PlayScriptRunner::nearestPath(root, path);
    return "@" + path + " names no node" +
           (near.empty() ? " (no name on the stage comes close; 'tree' lists them)"
                         : " (nearest: @" + near + ")");
}
} // namespace

// Counts and logs but doesn't throw, so the rest of the script goes on; the caller has to drop the
// command itself.
void PlayScriptRunner::fail(const PlayCommand& c, const std::string& what) {
    ++failures_;
    Log::warn("play script " + script_.fileName() + ":" + std::to_string(c.line) + ": " + verb(c.type) + " " +
              what + ": skipped");
}

// A null result has already been logged and counted, so callers just return.
DisplayNode* PlayScriptRunner::resolve(Stage& stage, const PlayCommand& c, const std::string& path) {
    DisplayNode* n = findNode(stage, path);
    if (!n) fail(c, namesNoNode(stage, path));
    return n;
}

void PlayScriptRunner::feed(Stage& stage, uint64_t frame) {
    try {
        // Actions already under way first, so that a tap's release comes before a new press.
        for (size_t i = 0; i < active_.size();) {
            if (step(stage, active_[i], frame))
                ++i;
            else
                active_.erase(active_.begin() + static_cast<long>(i));
        }
        const auto& cmds = script_.commands();
        // Using <= also starts commands whose frame was passed over. The index is advanced before
        // start() runs, so a command that throws is not started a second time.
        while (next_ < cmds.size() && cmds[next_].frame <= frame)
            start(stage, next_++);
    } catch (const std::exception& e) {
        Log::warn(std::string("play script: ") + e.what());
    }
}

void PlayScriptRunner::start(Stage& stage, size_t index) {
    const PlayCommand& c = script_.commands()[index];
    using T = PlayCommand::Type;
    switch (c.type) {
    case T::Tap:
    case T::Press:
    case T::Move:
    case T::Release: {
        Point at = c.from;
        std::string what = fmt(at);
        if (c.byNode()) {
            // Looked up now, not at load, so the path can name a node that earlier frames created.
            DisplayNode* n = resolve(stage, c, c.nodes[0]);
            if (!n) return;
            at = centreOf(*n);
            what = "@" + c.nodes[0] + " " + fmt(at);
        }
        if (c.touchId != 0) what += " id " + std::to_string(c.touchId);
        Log::line("input", std::string(verb(c.type)) + " " + what);
        // A tap begins as a plain press; its release comes from step() on a later feed, since
        // gestures started here are first advanced then.
        Phase ph = c.type == T::Move ? Phase::Move : c.type == T::Release ? Phase::Up : Phase::Down;
        stage.queuePointer(ph, at, c.touchId);
        // The point is kept, so the release lands where the press did even if the node has moved
        // meanwhile.
        if (c.type == T::Tap) active_.push_back({index, at, {}, {}});
        break;
    }
    case T::Drag:
        Log::line("input", "drag " + fmt(c.from) + " to " + fmt(c.to) + " in " + std::to_string(c.steps) +
                               (c.touchId ? " id " + std::to_string(c.touchId) : ""));
        stage.queuePointer(Phase::Down, c.from, c.touchId);
        active_.push_back({index, c.from, {}, {}});
        break;
    case T::Align: {
        // All three are looked up before the test, so each wrong path gets its own message.
        DisplayNode* grab = resolve(stage, c, c.nodes[0]);
        DisplayNode* point = resolve(stage, c, c.nodes[1]);
        DisplayNode* target = resolve(stage, c, c.nodes[2]);
        if (!grab || !point || !target) return;
        Point at = centreOf(*grab);
        Log::line("input",
                  "align @" + c.nodes[0] + " @" + c.nodes[1] + " @" + c.nodes[2] + " from " + fmt(at));
        stage.queuePointer(Phase::Down, at, 0);
        // Weak references, because the game may remove either node during the drag. The grabbed
        // node isn't kept: only its centre at the press is used.
        active_.push_back({index, at, point->weak_from_this(), target->weak_from_this()});
        break;
    }
    case T::KeyDown:
    case T::KeyUp:
        Log::line("input", std::string(verb(c.type)) + " " + c.keyName);
        stage.queueKey(c.type == T::KeyDown, c.keyCode, c.keyName);
        break;
    case T::Shot:
    case T::Quit:
    case T::Tree:
        break; // handled after the frame is drawn
    }
}

bool PlayScriptRunner::step(Stage& stage, Active& a, uint64_t frame) {
    const PlayCommand& c = script_.commands()[a.command];
    // Frames since the command's own frame; 1 on the first step when every frame is fed in turn.
    uint64_t k = frame - c.frame;
    switch (c.type) {
    case PlayCommand::Type::Tap:
        stage.queuePointer(Phase::Up, a.at, c.touchId);
        return false;
    case PlayCommand::Type::Drag: {
        // With 4 steps, k from 1 to 4 moves and 5 releases. From 0 to 100 the moves land on 25,
        // 50, 75 and 100, so the last one reaches the end before the button comes up.
        if (k > static_cast<uint64_t>(c.steps)) {
            stage.queuePointer(Phase::Up, c.to, c.touchId);
            return false;
        }
        double t = static_cast<double>(k) / c.steps;
        a.at = c.from + (c.to - c.from) * t;
        stage.queuePointer(Phase::Move, a.at, c.touchId);
        return true;
    }
    case PlayCommand::Type::Align: {
        auto point = a.point.lock();
        auto target = a.target.lock();
        // The pointer is released on every way out, so a vanished node doesn't leave it held down.
        // Only an end before the steps are used up counts as a failure.
        if (k > static_cast<uint64_t>(c.steps) || !point || !target || !point->onStage() ||
            !target->onStage()) {
            if (k <= static_cast<uint64_t>(c.steps)) fail(c, "lost its nodes");
            stage.queuePointer(Phase::Up, a.at, 0);
            return false;
        }
        // Measured afresh each frame: the grabbed node may have been clamped.
        Point remaining = centreOf(*target) + c.to - point->localToGlobal({0, 0});
        // The gap is shared out over the moves still to come, this one included. With 4 steps and
        // 100 pixels to go, it takes 100/4, then 75/3, 50/2 and 25/1. If the node lags behind the
        // pointer, the shortfall is spread over the remaining moves.
        double framesLeft = static_cast<double>(c.steps - k + 1);
        a.at = a.at + remaining * (1.0 / framesLeft);
        stage.queuePointer(Phase::Move, a.at, 0);
        return true;
    }
    // Not reached by way of start(), which makes only taps, drags and aligns active.
    default:
        return false;
    }
}

std::vector<std::filesystem::path> PlayScriptRunner::shotsAfter(uint64_t frame) {
    std::vector<std::filesystem::path> out;
    for (const auto& c : script_.commands()) {
        if (c.type != PlayCommand::Type::Shot || c.frame != frame) continue;
        // Checked when the shot is due, because folders and links on disk can change after the
        // script is read.
        if (std::string why = shotProblem(script_.folder(), c.file); !why.empty()) {
            ++refusedShots_;
            Log::warn("play script " + script_.fileName() + ":" + std::to_string(c.line) + ": shot " +
                      c.file + " refused: " + why);
            continue;
        }
        out.push_back(script_.folder() / c.file);
    }
    return out;
}

// No check is made here, so the list can include shots that shotsAfter() later refuses.
std::vector<ShotRequest> PlayScriptRunner::shots() const {
    std::vector<ShotRequest> out;
    for (const auto& c : script_.commands())
        if (c.type == PlayCommand::Type::Shot) out.push_back({c.frame, c.file});
    return out;
}

void PlayScriptRunner::treesAfter(const Stage& stage, uint64_t frame) {
    for (const auto& c : script_.commands()) {
        if (c.type != PlayCommand::Type::Tree || c.frame != frame) continue;
        const DisplayNode* root = &stage;
        if (c.byNode()) {
            // The path is resolved against the stage as it is after drawing; a miss skips this
            // tree only, and others due on the same frame are still logged.
            root = findNode(stage, c.nodes[0]);
            if (!root) {
                fail(c, namesNoNode(stage, c.nodes[0]));
                continue;
            }
        }
        auto lines = describeTree(*root);
        Log::line("tree", (c.byNode() ? "@" + c.nodes[0] : std::string("stage")) + ": " +
                              std::to_string(lines.size()) + (lines.size() == 1 ? " node" : " nodes"));
        for (const auto& l : lines)
            Log::line("tree", l);
    }
}

// Matches the exact frame only, so it has to be asked for each frame in turn.
bool PlayScriptRunner::quitsAfter(uint64_t frame) const {
    for (const auto& c : script_.commands())
        if (c.type == PlayCommand::Type::Quit && c.frame == frame) return true;
    return false;
}

} // namespace rt
