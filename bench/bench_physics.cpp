// The cost of the physics binding over raw Box2D: the same scene (20 ragdolls of 13 parts and 23
// joints, 100 loose boxes, static ground) stepped 100 frames from its start, once with b2World alone and
// once through PhysicsWorld (pins, step, display sync, after-step queue, step signal); then the same
// 100 frames once everything has fallen (untimed settling first) and then been put to sleep, as a level
// at rest is: Box2D then does almost nothing, so the binding's own share shows most. The small world at
// rest (one ragdoll and five boxes, a quiet mission) shows what the binding costs a frame whatever the
// world holds.
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/PolygonTools.h"
#include "runtime/physics/WorldChild.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct WorldSize {
    int ragdolls, boxes;
};
constexpr WorldSize kLarge{20, 100}, kSmall{1, 5};
constexpr int kFrames = 100;
constexpr int kSettleFrames = 600; // half a minute of play: everything has fallen
constexpr double kScale = 30;

struct Part {
    const char* name;
    double x, y, w, h; // pixels, in the ragdoll's frame
};
// 13 parts.
const Part kParts[] = {
    {"head", 0, -60, 16, 16},   {"neck", 0, -48, 6, 8},    {"chest", 0, -32, 22, 24},
    {"belly", 0, -12, 20, 16},  {"pelvis", 0, 2, 20, 12},  {"armTL", -16, -34, 8, 18},
    {"armBL", -16, -16, 7, 18}, {"armTR", 16, -34, 8, 18}, {"armBR", 16, -16, 7, 18},
    {"thighL", -6, 18, 9, 22},  {"shinL", -6, 40, 8, 22},  {"thighR", 6, 18, 9, 22},
    {"shinR", 6, 40, 8, 22},
};
struct JointSpec {
    rt::JointKind kind;
    int a, b;
    double x, y;   // anchor (hinges) or anchor on a (ropes)
    double bx, by; // anchor on b (ropes)
};
// 12 hinges holding the tree together and 11 ropes limiting its spread: 23 joints.
const JointSpec kJoints[] = {
    {rt::JointKind::Revolute, 0, 1, 0, -52, 0, 0},   {rt::JointKind::Revolute, 1, 2, 0, -44, 0, 0},
    {rt::JointKind::Revolute, 2, 3, 0, -20, 0, 0},   {rt::JointKind::Revolute, 3, 4, 0, -4, 0, 0},
    {rt::JointKind::Revolute, 2, 5, -14, -42, 0, 0}, {rt::JointKind::Revolute, 5, 6, -16, -25, 0, 0},
    {rt::JointKind::Revolute, 2, 7, 14, -42, 0, 0},  {rt::JointKind::Revolute, 7, 8, 16, -25, 0, 0},
    {rt::JointKind::Revolute, 4, 9, -6, 7, 0, 0},    {rt::JointKind::Revolute, 9, 10, -6, 29, 0, 0},
    {rt::JointKind::Revolute, 4, 11, 6, 7, 0, 0},    {rt::JointKind::Revolute, 11, 12, 6, 29, 0, 0},
    {rt::JointKind::Rope, 0, 2, 0, -60, 0, -32},     {rt::JointKind::Rope, 6, 3, -16, -10, 0, -12},
    {rt::JointKind::Rope, 8, 3, 16, -10, 0, -12},    {rt::JointKind::Rope, 10, 4, -6, 48, 0, 2},
    {rt::JointKind::Rope, 12, 4, 6, 48, 0, 2},       {rt::JointKind::Rope, 10, 12, -6, 48, 6, 48},
    {rt::JointKind::Rope, 6, 8, -16, -10, 16, -10},  {rt::JointKind::Rope, 5, 1, -16, -40, 0, -48},
    {rt::JointKind::Rope, 7, 1, 16, -40, 0, -48},    {rt::JointKind::Rope, 9, 2, -6, 18, 0, -32},
    {rt::JointKind::Rope, 11, 2, 6, 18, 0, -32},
};
static_assert(std::size(kParts) == 13 && std::size(kJoints) == 23);

// Sum of the body positions after the run: equal when both runs simulated the same scene.
double checksum(const b2World& w) {
    double sum = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        sum += b->GetPosition().x + b->GetPosition().y;
    return sum;
}

double ragdollX(int i) {
    return 60 + (i % 10) * 90;
}
double ragdollY(int i) {
    return 100 + (i / 10) * 130;
}
double boxX(int i) {
    return 40 + (i % 25) * 36;
}
double boxY(int i) {
    return -200 - (i / 25) * 40;
}

b2Vec2 m(double x, double y) {
    return {static_cast<float>(x / kScale), static_cast<float>(y / kScale)};
}

// ---- raw Box2D --------------------------------------------------------------------------------------

std::unique_ptr<b2World> rawScene(WorldSize size = kLarge) {
    // The same bodies in the same order as the binding builds them, so both runs simulate alike:
    // the world's own ground anchor first, then the floor, the ragdolls and the boxes.
    auto w = std::make_unique<b2World>(b2Vec2(0, 10));
    b2BodyDef anchor;
    w->CreateBody(&anchor);
    auto box = [&](double x, double y, double bw, double bh, b2BodyType type = b2_dynamicBody) {
        b2BodyDef d;
        d.type = type;
        d.position = m(x, y);
        b2Body* b = w->CreateBody(&d);
        std::vector<b2PolygonShape> shapes;
        rt::polygon::toShapes({{-bw / 2 / kScale, -bh / 2 / kScale},
                               {bw / 2 / kScale, -bh / 2 / kScale},
                               {bw / 2 / kScale, bh / 2 / kScale},
                               {-bw / 2 / kScale, bh / 2 / kScale}},
                              shapes);
        b2FixtureDef fd;
        fd.shape = &shapes.at(0);
        fd.density = 1;
        fd.friction = 0.2f;
        b->CreateFixture(&fd);
        return b;
    };
    box(480, 500, 2000, 20, b2_staticBody);
    for (int r = 0; r < size.ragdolls; ++r) {
        std::vector<b2Body*> parts;
        for (const Part& p : kParts)
            parts.push_back(box(ragdollX(r) + p.x, ragdollY(r) + p.y, p.w, p.h));
        for (const JointSpec& j : kJoints) {
            if (j.kind == rt::JointKind::Revolute) {
                b2RevoluteJointDef d;
                d.Initialize(parts[j.a], parts[j.b], m(ragdollX(r) + j.x, ragdollY(r) + j.y));
                w->CreateJoint(&d);
            } else {
                b2DistanceJointDef d;
                d.Initialize(parts[j.a], parts[j.b], m(ragdollX(r) + j.x, ragdollY(r) + j.y),
                             m(ragdollX(r) + j.bx, ragdollY(r) + j.by));
                d.minLength = 0;
                d.maxLength = d.length;
                w->CreateJoint(&d);
            }
        }
    }
    for (int i = 0; i < size.boxes; ++i)
        box(boxX(i), boxY(i), 20, 20);
    return w;
}

void BM_RawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = rawScene();
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            w->Step(0.05f, 10, 10);
        state.PauseTiming();
        state.counters["checksum"] = checksum(*w);
        w.reset();
        state.ResumeTiming();
    }
}

// The ragdolls' parts keep nudging each other, so Box2D would never let them sleep on its own.
void sleepAll(b2World& w) {
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        b->SetAwake(false);
}

int awake(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
    return n;
}

void rawSettled(benchmark::State& state, WorldSize size) {
    auto w = rawScene(size);
    for (int f = 0; f < kSettleFrames; ++f)
        w->Step(0.05f, 10, 10);
    sleepAll(*w);
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            w->Step(0.05f, 10, 10);
    state.counters["awake"] = awake(*w);
    state.counters["contacts"] = w->GetContactCount();
}
void BM_RawBox2DSettled(benchmark::State& state) {
    rawSettled(state, kLarge);
}
void BM_RawBox2DSettledSmall(benchmark::State& state) {
    rawSettled(state, kSmall);
}

// ---- through the binding ----------------------------------------------------------------------------

std::shared_ptr<rt::PhysicsBody> boxNode(double x, double y, double bw, double bh, const std::string& name) {
    auto b = std::make_shared<rt::PhysicsBody>(nullptr);
    b->setName(name);
    b->setPosition(x, y);
    b->setOutline({{{-bw / 2, -bh / 2}, {bw / 2, -bh / 2}, {bw / 2, bh / 2}, {-bw / 2, bh / 2}}});
    return b;
}

struct BoundScene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<rt::PhysicsWorld> world = std::make_shared<rt::PhysicsWorld>(nullptr);
    explicit BoundScene(WorldSize size = kLarge) {
        auto ground = boxNode(480, 500, 2000, 20, "ground");
        ground->setType("static");
        world->addChild(ground);
        stage->addChild(world);
        for (int r = 0; r < size.ragdolls; ++r) {
            auto rig = std::make_shared<rt::WorldChild>(nullptr);
            rig->setPosition(ragdollX(r), ragdollY(r));
            std::vector<rt::PhysicsBody*> parts;
            for (const Part& p : kParts) {
                auto b = boxNode(p.x, p.y, p.w, p.h, p.name);
                parts.push_back(b.get());
                rig->addChild(b);
            }
            for (const JointSpec& j : kJoints) {
                auto jn = std::make_shared<rt::PhysicsJoint>(nullptr);
                jn->setKind(j.kind);
                jn->setBodies(parts[j.a], parts[j.b]);
                jn->setPosition(j.x, j.y);
                if (j.kind == rt::JointKind::Rope) jn->props().anchorB = rt::Point{j.bx, j.by};
                jn->setCreateOnAdd(true);
                rig->addChild(jn);
            }
            world->addChild(rig);
        }
        for (int i = 0; i < size.boxes; ++i)
            world->addChild(boxNode(boxX(i), boxY(i), 20, 20, "box"));
    }
    ~BoundScene() { stage->removeChildren(); }
};

void BM_Binding(benchmark::State& state) {
    int bodies = 0, joints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BoundScene>();
        bodies = scene->world->b2world()->GetBodyCount();
        joints = scene->world->b2world()->GetJointCount();
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            scene->world->advance();
        state.PauseTiming();
        state.counters["checksum"] = checksum(*scene->world->b2world());
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = bodies;
    state.counters["joints"] = joints;
}

void boundSettled(benchmark::State& state, WorldSize size) {
    BoundScene scene(size);
    for (int f = 0; f < kSettleFrames; ++f)
        scene.world->advance();
    sleepAll(*scene.world->b2world());
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            scene.world->advance();
    state.counters["awake"] = awake(*scene.world->b2world());
    state.counters["contacts"] = scene.world->b2world()->GetContactCount();
}
void BM_BindingSettled(benchmark::State& state) {
    boundSettled(state, kLarge);
}
void BM_BindingSettledSmall(benchmark::State& state) {
    boundSettled(state, kSmall);
}

// The machine is shared: the fastest of several repetitions is the figure least disturbed by others.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
void registerAll() {
    using Fn = void (*)(benchmark::State&);
    for (auto [name, fn] : {std::pair<const char*, Fn>{"BM_RawBox2D", BM_RawBox2D},
                            {"BM_Binding", BM_Binding},
                            {"BM_RawBox2DSettled", BM_RawBox2DSettled},
                            {"BM_BindingSettled", BM_BindingSettled},
                            {"BM_RawBox2DSettledSmall", BM_RawBox2DSettledSmall},
                            {"BM_BindingSettledSmall", BM_BindingSettledSmall}})
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->Repetitions(5)
            ->ComputeStatistics("min", fastest)
            ->ReportAggregatesOnly(true);
}

// Prints the runs as usual and then the binding's cost relative to raw Box2D.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto [raw, bound, what] :
         {std::tuple{"BM_RawBox2D", "BM_Binding", "falling"},
          std::tuple{"BM_RawBox2DSettled", "BM_BindingSettled", "at rest"},
          std::tuple{"BM_RawBox2DSettledSmall", "BM_BindingSettledSmall", "small at rest"}}) {
        auto r = reporter.times.find(raw), b = reporter.times.find(bound);
        if (r == reporter.times.end() || b == reporter.times.end() || r->second <= 0) continue;
        std::printf("%-13s binding / raw Box2D = %.3f (fastest of 5 each; goal: at most 1.15)\n", what,
                    b->second / r->second);
    }
    return 0;
}
