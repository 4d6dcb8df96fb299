#include "support/Layout.h"

#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/HUD.h"
#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "kit/aim/aimMCAnim.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/host/PlayScript.h"
#include "runtime/host/PlayScriptRunner.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"
#include "screens/GameOverScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace layout {

namespace {

// ---- geometry of drawn items --------------------------------------------------------------------

bool insideEvenOdd(const std::vector<std::vector<rt::Point>>& polys, rt::Point p) {
    bool in = false;
    for (const auto& poly : polys)
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const rt::Point a = poly[i], b = poly[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    return in;
}

double distanceToSegment(rt::Point p, rt::Point a, rt::Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool insideTriangle(rt::Point p, rt::Point a, rt::Point b, rt::Point c) {
    auto side = [](rt::Point p, rt::Point q, rt::Point r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

constexpr double kSeen = 0.02; // below this alpha a paint shows nothing

bool fillSeen(const rt::FillStyle& f) {
    switch (f.kind) {
    case rt::FillStyle::Kind::None:
        return false;
    case rt::FillStyle::Kind::Solid:
        return f.color.alpha > kSeen;
    case rt::FillStyle::Kind::Linear:
    case rt::FillStyle::Kind::Radial:
        return std::any_of(f.stops.begin(), f.stops.end(),
                           [](const auto& s) { return s.color.alpha > kSeen; });
    case rt::FillStyle::Kind::Bitmap:
        return true;
    }
    return true;
}

// The graphics' items at a local point: all of them, or only those that put paint there.
bool itemsAt(const rt::Graphics& g, rt::Point p, bool paintOnly) {
    if (!paintOnly) return g.hitTest(p);
    for (const rt::GraphicsItem& it : g.items()) {
        if (it.mesh) {
            if (!fillSeen(it.fill)) continue;
            const auto& m = *it.mesh;
            const size_t n = m.indices.empty() ? m.vertices.size() / 3 : m.indices.size() / 3;
            for (size_t t = 0; t < n; ++t) {
                auto v = [&](size_t k) {
                    const size_t i = m.indices.empty() ? t * 3 + k : size_t(m.indices[t * 3 + k]);
                    return i < m.vertices.size() ? m.vertices[i] : rt::Point{};
                };
                if (insideTriangle(p, v(0), v(1), v(2))) return true;
            }
            continue;
        }
        const auto polys = rt::Graphics::flatten(it.path);
        if (fillSeen(it.fill) && insideEvenOdd(polys, p)) return true;
        if (it.stroke.active() && it.stroke.color.alpha > kSeen) {
            const double half = std::max(it.stroke.width, 1.0) / 2;
            for (const auto& poly : polys)
                for (size_t i = 1; i < poly.size(); ++i)
                    if (distanceToSegment(p, poly[i - 1], poly[i]) <= half) return true;
        }
    }
    return false;
}

// Whether the node's shown drawing holds the stage point: its outline as input sees it, or only where
// it puts paint. `self` lets a hidden node stand for its own outline (a hit area). For input, a part that
// takes no presses adds nothing, unless a container above it takes them for its children (`whole`).
bool drawnAt(const rt::DisplayNode& n, rt::Point p, bool paintOnly, bool self = false, bool whole = false) {
    if ((!n.visible() && !self) || n.isMask()) return false;
    if (paintOnly && n.alpha() * n.colorTransform().am <= kSeen && !self) return false;
    if (!paintOnly && !whole && !n.mouseEnabled && n.children().empty()) return false;
    whole = whole || !n.mouseChildren;
    if (const rt::DisplayNode* m = n.mask(); m && !m->hitTestPoint(p.x, p.y, true)) return false;
    const rt::Point local = n.globalToLocal(p);
    if (const rt::Graphics* g = n.graphicsIfAny(); g && itemsAt(*g, local, paintOnly)) return true;
    if (n.children().empty()) {
        if (n.graphicsIfAny()) return false;
        if (auto* t = dynamic_cast<const rt::TextLabel*>(&n); t && t->text().empty()) return false;
        return n.hitTestPoint(p.x, p.y, true); // a text or a bitmap: its own content
    }
    return std::any_of(n.children().begin(), n.children().end(),
                       [&](const auto& c) { return drawnAt(*c, p, paintOnly, false, whole); });
}

rt::Rect intersection(const rt::Rect& a, const rt::Rect& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// A grid over the rectangle of about `points` points, a pixel apart at the closest.
std::vector<rt::Point> grid(const rt::Rect& r, double points) {
    std::vector<rt::Point> out;
    if (r.width <= 0 || r.height <= 0) return out;
    const double step = std::max(1.0, std::sqrt(r.width * r.height / points));
    for (double y = r.y + step / 2; y < r.bottom(); y += step)
        for (double x = r.x + step / 2; x < r.right(); x += step)
            out.push_back({x, y});
    return out;
}

std::vector<const rt::DisplayNode*> chain(const rt::DisplayNode& n) {
    std::vector<const rt::DisplayNode*> out;
    for (const rt::DisplayNode* k = &n; k; k = k->parent())
        out.push_back(k);
    std::reverse(out.begin(), out.end());
    return out;
}

bool listensForPresses(const rt::DisplayNode& n) {
    for (const char* type : {rt::ev::MouseDown, rt::ev::MouseUp, rt::ev::Click, rt::ev::TouchBegin,
                             rt::ev::TouchTap, rt::ev::TouchEnd, rt::ev::TouchOver})
        if (n.hasEventListener(type)) return true;
    return false;
}

bool visibleChain(const rt::DisplayNode& n) {
    for (const rt::DisplayNode* k = &n; k; k = k->parent())
        if (!k->visible()) return false;
    return n.onStage();
}

} // namespace

// ---- questions about nodes --------------------------------------------------------------------------

bool shown(const rt::DisplayNode& n) {
    for (const rt::DisplayNode* k = &n; k; k = k->parent())
        if (!k->visible() || k->alpha() * k->colorTransform().am <= kSeen) return false;
    return n.onStage();
}

bool inPlay(const rt::DisplayNode& n) {
    return n.parent() && shown(*n.parent());
}

rt::Rect bounds(const rt::DisplayNode& n) {
    return n.getBounds(nullptr);
}

bool paints(const rt::DisplayNode& n, rt::Point p) {
    return drawnAt(n, p, true);
}

bool above(const rt::DisplayNode& a, const rt::DisplayNode& b) {
    const auto ca = chain(a), cb = chain(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == 0) return false;         // different trees
    if (i == cb.size()) return true;  // a lies inside b: drawn over b's own picture
    if (i == ca.size()) return false; // b lies inside a
    const rt::DisplayNode* parent = ca[i - 1];
    return parent->getChildIndex(ca[i]) > parent->getChildIndex(cb[i]);
}

std::optional<rt::Point> covers(const rt::DisplayNode& upper, const rt::DisplayNode& lower) {
    if (!above(upper, lower) || !shown(upper)) return std::nullopt;
    for (const rt::Point& p : grid(intersection(bounds(upper), bounds(lower)), 200))
        if (drawnAt(lower, p, false, true) && paints(upper, p)) return p;
    return std::nullopt;
}

std::string pathOf(const rt::DisplayNode& n) {
    std::string out = rt::PlayScriptRunner::pathOf(n);
    if (!n.symbolName().empty() && n.name().empty()) out += " (a " + n.symbolName() + ")";
    return out;
}

// ---- the world ---------------------------------------------------------------------------------------

ScreenWorld::ScreenWorld(ScreenSize s) : world(GameWorld::Options{.seed = 1}), screen(s) {
    auto& app = rt::AppHost::instance();
    app.metrics.fullScreenWidth = app.metrics.resolutionX = s.width;
    app.metrics.fullScreenHeight = app.metrics.resolutionY = s.height;
    const auto m = Utilities::measureScreen(s.width, app.metrics.dpi, s.width, s.height);
    Utilities::_dpiFinal = m.dpiFinal;
    Utilities::_buttOffsetX = m.buttOffsetX;
    // The renderer says which part of the stage a screen of this size shows.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    rt::Renderer(surface.get()).setOutputSize(s.width, s.height, world.stage());
    // Texts take the room they take on screen.
    rt::installTextMeasurer();

    rt::DisplayNode& root = world.root();
    root.setName("gameSprite");
    HUD* hud = world.game().hud.get();
    hud->setVisible(false);
    root.addChild(world.game().hud);
    root.addEventListener(GameEvent::SHOW_HUD, [hud](rt::TreeEvent&) { hud->setVisible(true); });
    root.addEventListener(GameEvent::HIDE_HUD, [hud](rt::TreeEvent&) { hud->setVisible(false); });
    root.addEventListener(GameEvent::GAME_OVER, [this](rt::TreeEvent&) {
        if (overlay_) return;
        overlay_ = std::make_shared<GameOverScreen>();
        world.stage().addChild(overlay_);
        overlay_->playAnim();
    });
}

ScreenWorld::~ScreenWorld() {
    if (overlay_) overlay_->removeFromParent();
    rt::TextLabel::setMeasurer(nullptr);
}

GameLevel* ScreenWorld::load(int level) {
    world.journal.clear();
    return world.loadLevel(level);
}

rt::Rect ScreenWorld::shownArea() const {
    return const_cast<GameWorld&>(world).stage().visibleRect();
}

rt::DisplayNode* ScreenWorld::at(const std::string& path) const {
    return rt::PlayScriptRunner::findNode(const_cast<GameWorld&>(world).stage(), path);
}

void ScreenWorld::play(const hosttest::Steps& steps, int frames, const std::function<bool(int)>& each) {
    std::istringstream in(steps.text());
    rt::PlayScriptRunner runner(rt::PlayScript::parse(in, "layout.play"));
    for (int f = 1; f <= frames; ++f) {
        runner.feed(world.stage(), static_cast<uint64_t>(f));
        world.stage().runFrame();
        if (each && !each(f)) break;
    }
    EXPECT_EQ(runner.failures(), 0) << "a step of the play named no node";
}

std::vector<rt::DisplayNode*> ScreenWorld::controls() const {
    std::vector<rt::DisplayNode*> out;
    rt::DisplayNode& root = const_cast<GameWorld&>(world).root();
    root.forEachDescendant<rt::DisplayNode>([&](rt::DisplayNode& n) {
        if (dynamic_cast<aimMCAnim*>(&n) || dynamic_cast<PhysicsGame*>(&n) || dynamic_cast<GameLevel*>(&n))
            return;
        if (listensForPresses(n) && visibleChain(n)) out.push_back(&n);
    });
    return out;
}

std::vector<Blocked> ScreenWorld::blocked(const rt::DisplayNode& control) const {
    std::vector<Blocked> out;
    const rt::Stage& stage = const_cast<GameWorld&>(world).stage();
    // A press is a fingertip: a point every few pixels of the control finds what lies over it.
    for (const rt::Point& p : grid(intersection(bounds(control), shownArea()), 120)) {
        if (!drawnAt(control, p, false)) continue;
        const rt::DisplayNode* by = stage.pickTarget(p);
        if (!by || !control.contains(by)) out.push_back({p, by});
    }
    return out;
}

rt::Rect ScreenWorld::failedPanel() const {
    return overlay_ ? bounds(*overlay_->c.mFailedAnim) : rt::Rect{};
}

} // namespace layout

// ---- the missions ---------------------------------------------------------------------------------------

namespace layout {

namespace {

using hosttest::Steps;

Steps steps(std::initializer_list<std::pair<int, const char*>> lines) {
    Steps s;
    for (const auto& [frame, cmd] : lines)
        s.at(frame, cmd);
    return s;
}

// The scope `scope` of the level aimed so that the bullet lands on `node` ("DX DY" taken back), from
// `frame`.
Steps aimed(int frame, const std::string& scope, const std::string& node, const std::string& offset, int fire,
            const std::string& button = "killBut") {
    Steps s;
    s.at(frame, hosttest::alignScope(scope, node, offset)).at(fire, "tap @" + button);
    return s;
}

Steps fireAt(int frame, const std::string& button = "killBut") {
    return Steps().at(frame, "tap @" + button);
}

} // namespace

const std::vector<MissionRow>& missions() {
    static const std::vector<MissionRow> rows = [] {
        std::vector<MissionRow> r;
        auto add = [&](int level, std::string mission, std::vector<std::string> hints, Steps losing,
                       int frames, std::vector<std::string> action) {
            r.push_back(
                {level, std::move(mission), std::move(hints), std::move(losing), frames, std::move(action)});
        };
        // A miss, a shot at the wrong man, a call with no car over the manhole, a cut with the ropes
        // slack: each mission lost the way its hint explains. The crosshair also rests on the targets whose
        // panels open beside others.
        add(1, "mission 1", {}, fireAt(20), 200, {"animMan/headArea"});
        add(2, "mission 2", {"txtL2"}, fireAt(15), 200, {"treeBranch", "animMan/headArea"});
        add(6, "mission 3", {}, fireAt(20), 200, {"animMan1/headArea", "animMan2/headArea"});
        add(17, "mission 4", {"txtL17"}, fireAt(20), 240, {"autovosWallMC", "animMan/head"});
        r.back().looks = {"autovosWallMC"};
        // The code dialled with no car near the manhole.
        Steps call = Steps().at(40, "tap @phoneBut");
        int f = 80;
        for (const char* key : {"butStar", "but7", "but2", "but4", "butSharp", "butCall"})
            call.at(f += 2, std::string("tap @gameSprite/phoneL4/") + key);
        // The bomb zone, where the red car must be when the call connects (the wrecks fly anywhere after).
        add(4, "mission 5", {"txtL4"}, call, 320, {"sensExplos"});
        add(13, "mission 6", {"txtL13"}, fireAt(20), 200,
            {"animMan1/headArea", "animMan2/headArea", "animMan3/headArea", "animMan4/headArea"});
        add(9, "mission 7", {"txtL9H1", "txtL9H2"}, steps({{80, "tap @cutOn"}}), 260,
            {"hitArea2A", "hitArea1A", "hitArea2B", "hitArea1B"});
        add(15, "mission 8", {"txtL15"}, fireAt(20), 200, {"animManL15/headArea"});
        add(5, "mission 9", {}, fireAt(15), 400, {"animMan1/headArea", "animMan2/head"});
        // The car runs all over the yard, under everything in turn: no place of it is kept clear.
        add(18, "mission 10", {}, {}, 0, {});
        // Hint 2, for a board that misses him, shows where hint 1 does.
        add(16, "mission 11", {"txtL16H1", "txtL16H2"},
            aimed(10, "aimL16", "animMan1/headArea", "22.5 -14.7", 20), 200,
            {"billboardLeg", "animMan1/headArea", "animMan1", "animMan2/mainAnim/headArea"});
        r.back().looks = {"billboardLeg", "animMan1/headArea", "animMan2/mainAnim/headArea"};
        add(3, "mission 12", {"txtL3"}, fireAt(20, "shootBut2"), 200, {"animMan1/headArea"});
        add(12, "mission 13", {}, {}, 0,
            {"animMan1/headArea", "animMan2/headArea", "animMan3/headArea", "animMan4/headArea"});
        r.back().looks = {"animMan1/headArea", "animMan2/headArea", "animMan3/headArea", "animMan4/headArea"};
        add(7, "mission 14", {}, {}, 0, {"bodyT", "headLev7"});
        add(11, "mission 15", {"txtL11"}, aimed(1, "aimL11", "headArea1Lev11", "-8 -15", 10), 200,
            {"headArea2Lev11"});
        add(20, "mission 16", {}, {}, 0, {"animMan1MC/mainAnim/headArea"});
        add(14, "mission 17", {}, fireAt(30), 460,
            {"plankBrokeAnimMC", "stone1B", "stone2B", "stone3B", "stone4B", "animCar"});
        // The running saw into his legs kills him early, and the switch slides towards the arrows; let go
        // short of the last mark and pressed on, the saw must still get there.
        add(10, "mission 18", {},
            steps({{20, "tap @sawBut"},
                   {60, "press @gameSprite/rightBut"},
                   {164, "release @gameSprite/rightBut"},
                   {200, "press @gameSprite/rightBut"},
                   {300, "release @gameSprite/rightBut"}}),
            400, {"hitArea1", "hitArea2", "hitArea3"});
        add(8, "mission 19", {"txtL8"}, {}, 120, {"sensFall", "carBMWmc", "animMan"});
        // No finger can drop the car on the guard in a few frames: it is put on his head.
        r.back().push = [](ScreenWorld& w) {
            auto* car = dynamic_cast<rt::PhysicsBody*>(w.at("gameSprite/carBMWmc"));
            auto* head = dynamic_cast<rt::PhysicsBody*>(w.at("gameSprite/animMan/head"));
            ASSERT_TRUE(car && head);
            car->setTransform(head->worldCenter(), 0);
        };
        // The magnet on the car's roof while the guard looks over: he sees it.
        add(8, "mission 19, seen", {"heroDieMC/seenLine"}, {}, 480, {});
        r.back().push = [](ScreenWorld& w) {
            auto* car = dynamic_cast<rt::PhysicsBody*>(w.at("gameSprite/carBMWmc"));
            auto* magnet = dynamic_cast<rt::PhysicsBody*>(w.at("gameSprite/magnetMC"));
            ASSERT_TRUE(car && magnet);
            magnet->setTransform(car->worldCenter() - rt::Vec2{0, 1}, 0);
        };
        add(19, "mission 20", {"txtL19"}, fireAt(20), 520, {"animMan/mainAnim/headArea", "animMan"});
        add(30, "chapter 1", {"txtL30"}, fireAt(20), 200, {"animManL30/headArea1", "animManL30/headArea2"});
        add(31, "chapter 2", {"txtL31"}, aimed(10, "aimL1", "headArea1", "-30 -3", 24), 200,
            {"headArea1", "headArea2"});
        r.back().looks = {"headArea1", "headArea2"};
        add(32, "chapter 3", {}, fireAt(20), 200, {"headArea1"});
        add(33, "chapter 4", {"txtL33"}, aimed(10, "aimL1", "headArea1", "-45 -30", 24), 200,
            {"rifleArea", "headArea1", "headArea2", "headArea3"});
        add(34, "chapter 5", {}, fireAt(20), 420, {"headArea1", "headArea2", "carBMWSideSC"});
        r.back().looks = {"headArea1", "headArea2"};
        return r;
    }();
    return rows;
}

} // namespace layout
