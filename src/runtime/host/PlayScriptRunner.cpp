#include "runtime/host/PlayScriptRunner.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <deque>
#include <exception>
#include <sstream>

namespace rt {

namespace {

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
    std::deque<const DisplayNode*> queue{&from};
    while (!queue.empty()) {
        const DisplayNode* n = queue.front();
        queue.pop_front();
        for (const auto& c : n->children()) {
            if (c->name() == name) return c.get();
            if (anyDepth || c->name().empty()) queue.push_back(c.get());
        }
    }
    return nullptr;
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
    }
    return "";
}

} // namespace

PlayScriptRunner::PlayScriptRunner(PlayScript script) : script_(std::move(script)) {}

DisplayNode* PlayScriptRunner::findNode(const DisplayNode& root, std::string_view path) {
    if (path.find('/') == std::string_view::npos) return search(root, path, true);
    const DisplayNode* cur = &root;
    DisplayNode* found = nullptr;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        found = search(*cur, seg, false);
        if (!found) return nullptr;
        cur = found;
    }
    return found;
}

std::string PlayScriptRunner::pathOf(const DisplayNode& node) {
    std::string path;
    for (const DisplayNode* n = &node; n && n->parent(); n = n->parent()) {
        if (n->name().empty()) continue;
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path;
}

void PlayScriptRunner::fail(const PlayCommand& c, const std::string& what) {
    ++failures_;
    Log::warn("play script " + script_.fileName() + ":" + std::to_string(c.line) + ": " + verb(c.type) + " " +
              what + ": skipped");
}

DisplayNode* PlayScriptRunner::resolve(Stage& stage, const PlayCommand& c, const std::string& path) {
    DisplayNode* n = findNode(stage, path);
    if (!n) fail(c, "@" + path + " names no node");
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
            DisplayNode* n = resolve(stage, c, c.nodes[0]);
            if (!n) return;
            at = centreOf(*n);
            what = "@" + c.nodes[0] + " " + fmt(at);
        }
        if (c.touchId != 0) what += " id " + std::to_string(c.touchId);
        Log::line("input", std::string(verb(c.type)) + " " + what);
        Phase ph = c.type == T::Move ? Phase::Move : c.type == T::Release ? Phase::Up : Phase::Down;
        stage.queuePointer(ph, at, c.touchId);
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
        DisplayNode* grab = resolve(stage, c, c.nodes[0]);
        DisplayNode* point = resolve(stage, c, c.nodes[1]);
        DisplayNode* target = resolve(stage, c, c.nodes[2]);
        if (!grab || !point || !target) return;
        Point at = centreOf(*grab);
        Log::line("input",
                  "align @" + c.nodes[0] + " @" + c.nodes[1] + " @" + c.nodes[2] + " from " + fmt(at));
        stage.queuePointer(Phase::Down, at, 0);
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
        break; // handled after the frame is drawn
    }
}

bool PlayScriptRunner::step(Stage& stage, Active& a, uint64_t frame) {
    const PlayCommand& c = script_.commands()[a.command];
    uint64_t k = frame - c.frame;
    switch (c.type) {
    case PlayCommand::Type::Tap:
        stage.queuePointer(Phase::Up, a.at, c.touchId);
        return false;
    case PlayCommand::Type::Drag: {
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
        if (k > static_cast<uint64_t>(c.steps) || !point || !target || !point->onStage() ||
            !target->onStage()) {
            if (k <= static_cast<uint64_t>(c.steps)) fail(c, "lost its nodes");
            stage.queuePointer(Phase::Up, a.at, 0);
            return false;
        }
        // Measured afresh each frame: the grabbed node may have been clamped.
        Point remaining = centreOf(*target) + c.to - point->localToGlobal({0, 0});
        double framesLeft = static_cast<double>(c.steps - k + 1);
        a.at = a.at + remaining * (1.0 / framesLeft);
        stage.queuePointer(Phase::Move, a.at, 0);
        return true;
    }
    default:
        return false;
    }
}

std::vector<std::filesystem::path> PlayScriptRunner::shotsAfter(uint64_t frame) const {
    std::vector<std::filesystem::path> out;
    for (const auto& c : script_.commands())
        if (c.type == PlayCommand::Type::Shot && c.frame == frame) out.push_back(script_.folder() / c.file);
    return out;
}

bool PlayScriptRunner::quitsAfter(uint64_t frame) const {
    for (const auto& c : script_.commands())
        if (c.type == PlayCommand::Type::Quit && c.frame == frame) return true;
    return false;
}

} // namespace rt
