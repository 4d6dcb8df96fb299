/*
 * Plays a symbol's timeline: for each frame it works out which placements the layers hold, adds,
 * removes or updates the matching children, then runs the frame's actions and script. Jumps and
 * normal advance both go through enterFrame, which moves the frame number, then the children, then
 * the scripts. A child is matched across frames by layer, identity and occurrence, so it survives
 * a change of keyframe. While the clip plays, prepareAhead builds coming art early and
 * syncTimelineChildren picks it up. Code may take children away, and the timeline then leaves them
 * alone.
 */
#include "runtime/display/Clip.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace rt {

namespace {
constexpr int kMaxScriptDepth = 32;

// Maps progress from 0 to 1 onto a curve with the same ends: at 0.5 "in" gives 0.25 and "out"
// 0.75, and "inOut" at 0.25 gives 0.125. An unknown kind is linear.
double ease(const std::string& kind, double t) {
    if (kind == "in") return t * t;
    if (kind == "out") return 1 - (1 - t) * (1 - t);
    if (kind == "inOut") return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return t;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// A key at frame 5 with duration 3 covers frames 5, 6 and 7, and a duration below 1 counts as 1.
// Returns null in a gap; next is the following key in the list, or null after the last.
const KeyframeDef* keyAt(const LayerDef& layer, int frame, const KeyframeDef** next) {
    *next = nullptr;
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        auto& k = layer.keys[i];
        if (frame >= k.frame && frame < k.frame + std::max(1, k.duration)) {
            if (i + 1 < layer.keys.size()) *next = &layer.keys[i + 1];
            return &k;
        }
    }
    return nullptr;
}

// One child the timeline asks for. Occurrence numbers the items of one keyframe that share an
// identity, 0 for the first, so that two of them stay apart. The placement pointer refers into the
// symbol definition, which must outlive it.
struct Want {
    int layer, identity, occurrence;
    const PlacementDef* p;
    Transform2D t;
    double alpha;
    ColorTransform color;
};

// What the timeline holds on `frame`, bottom layer first, with tweened values.
std::vector<Want> wantedOn(const SymbolDef& def, int frame) {
    std::vector<Want> out;
    for (size_t li = 0; li < def.layers.size(); ++li) {
        const KeyframeDef* next = nullptr;
        const KeyframeDef* k = keyAt(def.layers[li], frame, &next);
        if (!k) continue;
        std::map<int, int> seen, seenNext;
        for (auto& p : k->items) {
            int occ = seen[p.identity]++;
            Want w{static_cast<int>(li), p.identity, occ, &p, p.transform, p.alpha, p.color};
            // Between a key at 1 and the next at 11, frame 6 gives a progress of 0.5 before
            // easing. The test that the next key is later keeps the divisor above zero.
            if (k->tween && next && next->frame > k->frame) {
                const PlacementDef* to = nullptr;
                seenNext.clear();
                for (auto& q : next->items)
                    if (q.identity == p.identity && seenNext[q.identity]++ == occ) to = &q;
                // An item with no partner of the same identity and occurrence in the next keyframe
                // keeps its own values for the whole tween.
                if (to) {
                    double t = ease(k->ease, double(frame - k->frame) / double(next->frame - k->frame));
                    auto& a = p.transform;
                    auto& b = to->transform;
                    double dr = normalizeDegrees(b.rotation - a.rotation); // the shorter way round
                    w.t = {lerp(a.x, b.x, t), lerp(a.y, b.y, t), a.rotation + dr * t,
                           lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
                    w.alpha = lerp(p.alpha, to->alpha, t);
                    auto& ca = p.color;
                    auto& cb = to->color;
                    w.color = {lerp(ca.rm, cb.rm, t), lerp(ca.gm, cb.gm, t), lerp(ca.bm, cb.bm, t),
                               lerp(ca.am, cb.am, t), lerp(ca.ro, cb.ro, t), lerp(ca.go, cb.go, t),
                               lerp(ca.bo, cb.bo, t), lerp(ca.ao, cb.ao, t)};
                }
            }
            out.push_back(w);
        }
    }
    return out;
}
// Whether a placement builds art alone: no code class and no body or joint, in it or anywhere inside it.
bool artAlone(const PlacementDef& p, std::vector<const SymbolDef*>& seen) {
    if (p.body || p.joint) return false;
    if (p.kind != PlacementDef::Kind::Symbol) return true;
    const SymbolDef* s = p.symbolDef ? p.symbolDef : ArtLibrary::current().symbol(p.symbol);
    if (!s || s->body || s->joint) return false;
    // Stops symbols that contain each other from recursing forever. Passing is right for one met
    // before, since a single failure ends the whole search with false.
    if (std::find(seen.begin(), seen.end(), s) != seen.end()) return true;
    // A plain clip is art; a bound class, or another runtime role (a body, a shape of one), is not.
    auto& registry = ClassRegistry::instance();
    if (registry.find(s->className.empty() ? s->name : s->className) || registry.find(p.symbol) ||
        (!s->base.empty() && s->base != "Clip"))
        return false;
    seen.push_back(s);
    for (auto& layer : s->layers)
        for (auto& k : layer.keys)
            for (auto& q : k.items)
                if (!artAlone(q, seen)) return false;
    return true;
}

} // namespace

Clip::Clip() = default;

// Places the children of the first frame but runs no scripts; those wait for enterInitialFrame.
Clip::Clip(const SymbolDef* symbol) : def_(symbol) {
    bindArt(symbol, nullptr);
    syncTimelineChildren();
}

Clip::~Clip() = default;

int Clip::totalFrames() const {
    return def_ ? std::max(1, def_->frames) : 1;
}

const std::map<std::string, int>& Clip::labels() const {
    static const std::map<std::string, int> none;
    return def_ ? def_->labels : none;
}

// Frames count from 1, so 0 is free to mean that there is no such label.
int Clip::frameOfLabel(const std::string& label) const {
    auto it = labels().find(label);
    return it == labels().end() ? 0 : it->second;
}

std::string Clip::currentFrameLabel() const {
    for (auto& [name, f] : labels())
        if (f == frame_) return name;
    return "";
}

// The label at or before the current frame: with labels at 1 and 10, frame 7 gives the one at 1.
// When two share a frame, the first by name wins.
std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (auto& [name, f] : labels())
        if (f <= frame_ && f > bestFrame) best = name, bestFrame = f;
    return best;
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

void Clip::gotoAndStop(int frame) {
    if (frame < 1 || frame > totalFrames()) {
        Log::warn("Clip '" + name() + "' (" + symbolName() + "): no frame " + std::to_string(frame));
        return;
    }
    // Set before the frame is entered, because that frame's own actions or script may start the
    // clip again and must have the last word. Going to the current frame runs its scripts once
    // more.
    playing_ = false;
    enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    if (frame < 1 || frame > totalFrames()) {
        Log::warn("Clip '" + name() + "' (" + symbolName() + "): no frame " + std::to_string(frame));
        return;
    }
    playing_ = true;
    enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    if (int f = frameOfLabel(label))
        gotoAndStop(f);
    else
        Log::warn("Clip '" + name() + "' (" + symbolName() + "): no label '" + label + "'");
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label))
        gotoAndPlay(f);
    else
        Log::warn("Clip '" + name() + "' (" + symbolName() + "): no label '" + label + "'");
}

// On the last frame this only stops, without entering the frame again, so its scripts do not
// rerun.
void Clip::nextFrame() {
    if (frame_ < totalFrames())
        gotoAndStop(frame_ + 1);
    else
        stop();
}

void Clip::prevFrame() {
    if (frame_ > 1)
        gotoAndStop(frame_ - 1);
    else
        stop();
}

// A frame holds one script, so a second call replaces the first. Adding one for the current frame
// does not run it; that takes another entry into the frame.
void Clip::addFrameScript(int frame, Script fn) {
    if (frame < 1 || frame > totalFrames()) {
        Log::warn("Clip '" + symbolName() + "': frame script for missing frame " + std::to_string(frame));
        return;
    }
    scripts_[frame] = std::move(fn);
}

void Clip::addFrameScript(const std::string& label, Script fn) {
    if (int f = frameOfLabel(label))
        addFrameScript(f, std::move(fn));
    else
        Log::warn("Clip '" + symbolName() + "': frame script for missing label '" + label + "'");
}

void Clip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1) return;
    enterFrame(frame_ == totalFrames() ? 1 : frame_ + 1);
    // Asked again, because the scripts of the frame just entered may have stopped the clip.
    if (playing_) prepareAhead();
}

void Clip::prepareAhead() {
    if (!def_) return;
    // The list of starts depends only on the definition, so it is worked out once per clip and
    // kept.
    if (!startsKnown_) {
        startsKnown_ = true;
        // Children change only where a keyframe starts: what is wanted there and not the frame before.
        std::vector<int> frames;
        for (auto& layer : def_->layers)
            for (auto& k : layer.keys)
                frames.push_back(k.frame);
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        for (int f : frames) {
            // Frame 1 has no frame before it, so everything on it counts as a start.
            const auto before = f > 1 ? wantedOn(*def_, f - 1) : std::vector<Want>{};
            for (const Want& w : wantedOn(*def_, f)) {
                const bool held = std::any_of(before.begin(), before.end(), [&](const Want& b) {
                    return b.layer == w.layer && b.identity == w.identity && b.occurrence == w.occurrence;
                });
                std::vector<const SymbolDef*> seen;
                // Limited to plain art because a node built here may be dropped unused, or exist
                // some frames before it is shown.
                if (!held && artAlone(*w.p, seen))
                    starts_.push_back({f, w.layer, w.identity, w.occurrence, w.p});
            }
        }
    }
    if (starts_.empty()) return;
    // The frames coming, as the clip plays on and wraps.
    const int total = totalFrames();
    auto coming = [&](int f) {
        // Distance going forward with the wrap: in a clip of 20 frames at frame 19, frame 2 is (2
        // - 19 + 20) % 20 = 3 ahead. The current frame gives 0 and is not coming.
        const int d = (f - frame_ + total) % total;
        return d >= 1 && d <= kAheadFrames;
    };
    // Drops nodes whose frame has been reached or left out of range by a jump.
    std::erase_if(ahead_, [&](const Ahead& a) { return !coming(a.frame); });
    for (const Start& s : starts_) {
        if (!coming(s.frame)) continue;
        const bool built = std::any_of(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
            return a.frame == s.frame && a.layer == s.layer && a.identity == s.identity &&
                   a.occurrence == s.occurrence;
        });
        if (built) continue;
        auto node = ArtLibrary::current().createPlacement(*s.placement);
        if (!node) continue;
        const PlacementDef& p = *s.placement;
        // On the first frame of a keyframe a tween has progress 0, so the placement's own values
        // are the ones syncTimelineChildren will set there.
        node->timelineTransform(p.transform, p.alpha, p.visible, p.color);
        ahead_.push_back({s.frame, s.layer, s.identity, s.occurrence, s.placement, std::move(node)});
    }
}

void Clip::enterInitialFrame() {
    runFrameScripts();
}

void Clip::enterFrame(int f) {
    auto keep = weak_from_this().lock(); // a script may remove this clip from its parent
    frame_ = f;
    // Children come before scripts, so that a script finds the children of its own frame.
    syncTimelineChildren();
    runFrameScripts();
}

void Clip::runFrameScripts() {
    // A script that jumps enters the new frame from inside itself, so two frames that send the
    // clip to each other would recurse without end. At 32 levels the clip is stopped instead.
    if (scriptDepth_ >= kMaxScriptDepth) {
        Log::warn("Clip '" + name() + "' (" + symbolName() + "): frame scripts jump too deep at frame " +
                  std::to_string(frame_) + "; stopped");
        playing_ = false;
        return;
    }
    auto keep = weak_from_this().lock();
    ++scriptDepth_;
    // Kept because a nested jump changes frame_ while the script runs, and the warning below must
    // name the frame that the script belongs to.
    const int f = frame_;
    if (def_) {
        auto it = def_->actions.find(f);
        if (it != def_->actions.end()) {
            for (auto& a : it->second) {
                if (a == "stop")
                    playing_ = false;
                else if (a == "play")
                    playing_ = true;
                else
                    Log::warnOnce("Clip.action." + a,
                                  "Clip '" + symbolName() + "': unknown frame action '" + a + "'");
            }
        }
    }
    // The code script runs after the timeline's own actions, so its play or stop overrides theirs.
    auto it = scripts_.find(f);
    if (it != scripts_.end() && it->second) {
        Script s = it->second; // the script may replace itself
        try {
            s();
        } catch (const std::exception& e) {
            Log::warn("Clip '" + name() + "' frame " + std::to_string(f) + " script threw: " + e.what());
        }
    }
    --scriptDepth_;
}

void Clip::syncTimelineChildren() {
    if (!def_) return;
    auto wants = wantedOn(*def_, frame_);
    auto same = [](const Held& h, const Want& w) {
        return h.layer == w.layer && h.identity == w.identity && h.occurrence == w.occurrence;
    };

    // Leaving children first, so that listeners of their removal see a consistent timeline.
    std::vector<Ptr> leaving;
    // The entry goes even if code has moved the child to another parent; only a child still under
    // this clip is removed. Removal waits until held_ has been filtered, as listeners could
    // otherwise reach it half changed.
    std::erase_if(held_, [&](const Held& h) {
        bool stays = std::any_of(wants.begin(), wants.end(), [&](const Want& w) { return same(h, w); });
        if (!stays)
            if (auto n = h.node.lock(); n && n->parent() == this) leaving.push_back(n);
        return !stays;
    });
    for (auto& n : leaving)
        removeChild(n.get());

    DisplayNode* below = nullptr; // the timeline child under the next one, in layer order
    std::vector<std::pair<Ptr, const PlacementDef*>> created;
    for (auto& w : wants) {
        auto h = std::find_if(held_.begin(), held_.end(), [&](const Held& x) { return same(x, w); });
        Ptr node;
        if (h == held_.end()) {
            // Built ahead for this frame, or now.
            auto a = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& x) {
                return x.frame == frame_ && x.layer == w.layer && x.identity == w.identity &&
                       x.occurrence == w.occurrence && x.placement == w.p;
            });
            if (a != ahead_.end()) {
                // Moved out and erased, so a node built ahead is used once; after a wrap the next
                // pass needs a new one.
                node = std::move(a->node);
                ahead_.erase(a);
            } else {
                node = ArtLibrary::current().createPlacement(*w.p);
            }
            if (!node) continue;
            node->timelineHeld_ = true;
            // Recorded and posed before it is added, so that code run by the adding finds it held
            // and in place.
            held_.push_back({w.layer, w.identity, w.occurrence, node});
            node->timelineTransform(w.t, w.alpha, w.p->visible, w.color);
            // Counts from the timeline child below rather than from the layer number, since code
            // may have added children of its own. With that child at index 2 the new one goes to
            // 3, under whatever was there.
            int at = below && below->parent() == this ? getChildIndex(below) + 1 : 0;
            addChildAt(node, at);
            created.emplace_back(node, w.p);
        } else {
            // The entry stays in held_ even when the child is gone, so no replacement is built
            // until the placement has left the timeline and come back.
            node = h->node.lock();
            // Code took it elsewhere (or dropped it): the timeline leaves it alone.
            if (!node || node->parent() != this) continue;
            node->timelineTransform(w.t, w.alpha, w.p->visible, w.color);
        }
        if (node->parent() == this) below = node.get();
    }

    // A second pass, because a mask may lie on a higher layer and not exist yet when its target is
    // made. Only new children are looked at, and a mask already set is kept.
    for (auto& [node, p] : created) {
        if (p->maskName.empty() || node->mask()) continue;
        auto m = getChildByName(p->maskName);
        if (m && m != node.get())
            node->setMask(m->self());
        else
            Log::warnOnce("Clip.mask." + symbolName() + "." + p->maskName,
                          "Clip '" + symbolName() + "': mask '" + p->maskName + "' not found");
    }
}

} // namespace rt
