// Times the same scenes in this engine and in Box2D within one run, at 1/60 s a step with
// sleeping off and 8 velocity / 3 position iterations, and prints per scene the time per step of
// both and their ratio, then each engine's awake bodies and touching contacts once settled.
// Scenes whose end states disagree (a pile that stands in one engine and falls in the other)
// are reported as diverged and make the run fail. The last line is the largest ratio.
// Built as physics_phases_vs_box2d (against the engine compiled with BRENSO_PHYSICS_PROFILE) it
// prints instead each scene's time per phase of a step in both engines, to show where one loses.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"

namespace {

using namespace Brenso;
using namespace Brenso::Physics;

// One scene described once and built in both engines.
struct BodyRecipe {
    enum class Kind { Box, Ball, Polygons } kind;
    BodyType type;
    float x, y;
    float a = 0, b = 0; // box half extents or ball radius
    std::vector<std::vector<std::pair<float, float>>> polygons;
    float friction = 0.6f, restitution = 0, density = 1;
    bool sensor = false;
};

BodyRecipe Box(BodyType type, float x, float y, float hx, float hy, float friction = 0.6f, float restitution = 0,
               float density = 1)
{
    BodyRecipe b{BodyRecipe::Kind::Box, type, x, y, hx, hy, {}};
    b.friction = friction;
    b.restitution = restitution;
    b.density = density;
    return b;
}

BodyRecipe Ball(float x, float y, float radius, float friction, float restitution)
{
    BodyRecipe b{BodyRecipe::Kind::Ball, BodyType::Dynamic, x, y, radius, 0, {}};
    b.friction = friction;
    b.restitution = restitution;
    return b;
}

struct JointRecipe {
    int bodyA, bodyB;
    float x, y; // world anchor of a revolute joint
};

struct SceneRecipe {
    std::string name;
    std::vector<BodyRecipe> bodies;
    std::vector<JointRecipe> joints;
};

BodyRecipe Ground() { return Box(BodyType::Static, 0, -0.5f, 50, 0.5f); }

SceneRecipe Pyramid()
{
    SceneRecipe s{"pyramid of 20 rows", {Ground()}, {}};
    for (int row = 0; row < 20; ++row)
        for (int i = 0; i < 20 - row; ++i)
            s.bodies.push_back(Box(BodyType::Dynamic, -10 + row * 0.5f + i * 1.0f, 0.5f + row * 1.0f, 0.5f, 0.5f));
    return s;
}

// Walls that keep a pile together: a container `width` wide and higher than any pile's drop.
void AddWalls(SceneRecipe& s, float width)
{
    s.bodies.push_back(Box(BodyType::Static, -width / 2 - 0.5f, 40, 0.5f, 40));
    s.bodies.push_back(Box(BodyType::Static, width / 2 + 0.5f, 40, 0.5f, 40));
}

// 200 unit circles (radius 0.5, default material) dropped in a grid of 10 columns into a box.
SceneRecipe Circles()
{
    SceneRecipe s{"200 circles", {Ground()}, {}};
    AddWalls(s, 12);
    for (int i = 0; i < 200; ++i)
        s.bodies.push_back(Ball(-5.0f + (i % 10) * 1.1f + (i / 10 % 2) * 0.3f, 1 + (i / 10) * 1.1f, 0.5f, 0.6f, 0));
    return s;
}

// `count` unit boxes dropped in rows into a box, each row shifted so nothing lands stacked. The
// box widens with the count so no pile is more than 25 rows high.
SceneRecipe BoxPile(int count)
{
    SceneRecipe s{"pile of " + std::to_string(count) + " boxes", {Ground()}, {}};
    const int columns = std::max(16, count / 25);
    const float width = columns * 1.25f;
    AddWalls(s, width);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        s.bodies.push_back(
            Box(BodyType::Dynamic, -width / 2 + 0.8f + column * 1.15f + (row % 3) * 0.2f, 1 + row * 1.2f, 0.5f, 0.5f));
    }
    return s;
}

SceneRecipe Chain()
{
    SceneRecipe s{"chain of 30", {Ground()}, {}};
    for (int i = 0; i < 30; ++i) {
        s.bodies.push_back(Box(BodyType::Dynamic, 0.5f + i, 20, 0.5f, 0.125f, 0.2f, 0, 20));
        s.joints.push_back({i == 0 ? 0 : i, i + 1, static_cast<float>(i), 20});
    }
    return s;
}

SceneRecipe LevelLike()
{
    SceneRecipe s{"level-like world", {}, {}};
    const std::vector<PhysicsVector2> outline = {
        FixedVector2::FromInt(-20, 0), FixedVector2::FromInt(20, 0),   FixedVector2::FromInt(20, 12),
        FixedVector2::FromInt(17, 12), FixedVector2::FromInt(17, 2),   FixedVector2::FromInt(4, 2),
        FixedVector2::FromInt(4, 4),   FixedVector2::FromInt(-4, 4),   FixedVector2::FromInt(-4, 2),
        FixedVector2::FromInt(-17, 2), FixedVector2::FromInt(-17, 12), FixedVector2::FromInt(-20, 12)};
    BodyRecipe ground{BodyRecipe::Kind::Polygons, BodyType::Static, 0, 0, 0, 0, {}};
    ground.friction = 0.5f;
    for (const auto& part : ConvexPartition::ConstrainedDelaunay(outline).Value()) {
        std::vector<std::pair<float, float>> points;
        for (const PhysicsVector2& p : part)
            points.push_back({p.X.ToFloat(), p.Y.ToFloat()});
        ground.polygons.push_back(points);
    }
    s.bodies.push_back(ground);
    BodyRecipe river = Box(BodyType::Static, 10, 2.5f, 3, 0.5f);
    river.sensor = true;
    s.bodies.push_back(river);
    BodyRecipe cloud = Box(BodyType::Static, -10, 6, 2, 0.3f);
    cloud.sensor = true;
    s.bodies.push_back(cloud);
    for (int i = 0; i < 50; ++i) {
        const float x = -15 + (i % 10) * 3.0f, y = 6 + (i / 10) * 1.5f;
        if (i % 3 == 0)
            s.bodies.push_back(Ball(x, y, 0.35f, 0.3f, 0.3f));
        else
            s.bodies.push_back(Box(BodyType::Dynamic, x, y, 0.4f, 0.3f, 0.7f, 0));
    }
    return s;
}

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
constexpr float Dt = 1.0f / 60.0f;

// ---- this engine

std::unique_ptr<World> BuildOurs(const SceneRecipe& recipe)
{
    WorldSettings settings;
    settings.VelocityIterations = VelocityIterations;
    settings.PositionIterations = PositionIterations;
    settings.AllowSleep = false;
    auto world = std::make_unique<World>(settings);
    std::vector<Body*> bodies;
    for (const BodyRecipe& b : recipe.bodies) {
        BodyDef def;
        def.Type = b.type;
        def.Position = FixedVector2::FromFloat(b.x, b.y);
        Body* body = world->CreateBody(def);
        FixtureDef fixture;
        fixture.Density = FixedNumber::FromFloat(b.density);
        fixture.Friction = FixedNumber::FromFloat(b.friction);
        fixture.Restitution = FixedNumber::FromFloat(b.restitution);
        fixture.IsSensor = b.sensor;
        if (b.kind == BodyRecipe::Kind::Box) {
            const auto shape = PolygonShape::Box(FixedNumber::FromFloat(b.a), FixedNumber::FromFloat(b.b));
            fixture.shape = &shape.Value();
            body->CreateFixture(fixture);
        } else if (b.kind == BodyRecipe::Kind::Ball) {
            const auto shape = CircleShape::Create(FixedNumber::FromFloat(b.a));
            fixture.shape = &shape.Value();
            body->CreateFixture(fixture);
        } else {
            for (const auto& polygon : b.polygons) {
                std::vector<PhysicsVector2> points;
                for (auto [x, y] : polygon)
                    points.push_back(FixedVector2::FromFloat(x, y));
                const auto shape = PolygonShape::Create(points);
                fixture.shape = &shape.Value();
                body->CreateFixture(fixture);
            }
        }
        bodies.push_back(body);
    }
    for (const JointRecipe& j : recipe.joints) {
        RevoluteJointDef def;
        def.Initialize(bodies[j.bodyA], bodies[j.bodyB], FixedVector2::FromFloat(j.x, j.y));
        world->CreateJoint(def);
    }
    return world;
}

// ---- Box2D

std::unique_ptr<b2World> BuildBox2d(const SceneRecipe& recipe)
{
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    world->SetAllowSleeping(false);
    std::vector<b2Body*> bodies;
    for (const BodyRecipe& b : recipe.bodies) {
        b2BodyDef def;
        def.type = b.type == BodyType::Static ? b2_staticBody
                                              : (b.type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
        def.position.Set(b.x, b.y);
        b2Body* body = world->CreateBody(&def);
        b2FixtureDef fixture;
        fixture.density = b.density;
        fixture.friction = b.friction;
        fixture.restitution = b.restitution;
        fixture.isSensor = b.sensor;
        if (b.kind == BodyRecipe::Kind::Box) {
            b2PolygonShape shape;
            shape.SetAsBox(b.a, b.b);
            fixture.shape = &shape;
            body->CreateFixture(&fixture);
        } else if (b.kind == BodyRecipe::Kind::Ball) {
            b2CircleShape shape;
            shape.m_radius = b.a;
            fixture.shape = &shape;
            body->CreateFixture(&fixture);
        } else {
            for (const auto& polygon : b.polygons) {
                std::vector<b2Vec2> points;
                for (auto [x, y] : polygon)
                    points.emplace_back(x, y);
                b2PolygonShape shape;
                shape.Set(points.data(), static_cast<int32>(points.size()));
                fixture.shape = &shape;
                body->CreateFixture(&fixture);
            }
        }
        bodies.push_back(body);
    }
    for (const JointRecipe& j : recipe.joints) {
        b2RevoluteJointDef def;
        def.Initialize(bodies[j.bodyA], bodies[j.bodyB], b2Vec2(j.x, j.y));
        world->CreateJoint(&def);
    }
    return world;
}

// Seconds per step over the scene's first steps (the busy part) for both engines. Runs
// alternate between the engines so a change of machine load hits both alike; best run counts.
std::pair<double, double> TimePerStep(const std::function<std::function<void()>()>& ours,
                                      const std::function<std::function<void()>()>& theirs, int steps, int runs)
{
    double best[2] = {1e9, 1e9};
    double spent = 0;
    // Short scenes get more runs, so each engine's best is taken over about a second.
    for (int r = 0; r < runs || (spent < 2.0 && r < 200); ++r)
        for (int engine = 0; engine < 2; ++engine) {
            auto step = engine == 0 ? ours() : theirs();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < steps; ++i)
                step();
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best[engine] = std::min(best[engine], elapsed.count() / steps);
            spent += elapsed.count();
        }
    return {best[0], best[1]};
}

// What a world looks like after its steps: bodies still moving and contacts still touching.
struct EndState {
    int awake = 0;
    int touching = 0;
};

EndState EndOf(const World& world)
{
    EndState state;
    for (const Body* body : world.Bodies())
        state.awake += body->GetType() != BodyType::Static && body->IsAwake();
    for (const Contact* contact : world.Contacts())
        state.touching += contact->IsTouching();
    return state;
}

EndState EndOf(b2World& world)
{
    EndState state;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        state.awake += body->GetType() != b2_staticBody && body->IsAwake();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext())
        state.touching += contact->IsTouching();
    return state;
}

// The two engines round differently, so contacts may differ a little; a pile that stands in one
// engine and has collapsed in the other changes them by far more.
bool Diverged(const EndState& ours, const EndState& theirs)
{
    const int tolerance = std::max(3, theirs.touching / 10);
    return ours.awake != theirs.awake || std::abs(ours.touching - theirs.touching) > tolerance;
}

// Each phase's mean microseconds per step over the scene's first `steps` steps, ours beside
// Box2D's own profile. Box2D's solve holds its broad phase; ours is shown apart and added here.
void PrintPhases(const SceneRecipe& recipe, int steps, FixedNumber dt)
{
    const struct {
        const char* name;
        double StepProfile::*ours; // microseconds
        float b2Profile::*theirs;  // milliseconds
    } phases[] = {{"step", &StepProfile::Step, &b2Profile::step},
                  {"collide", &StepProfile::Collide, &b2Profile::collide},
                  {"solve", &StepProfile::Solve, &b2Profile::solve},
                  {"  solve init", &StepProfile::SolveInit, &b2Profile::solveInit},
                  {"  solve velocity", &StepProfile::SolveVelocity, &b2Profile::solveVelocity},
                  {"  solve position", &StepProfile::SolvePosition, &b2Profile::solvePosition},
                  {"  broad phase", &StepProfile::BroadPhase, &b2Profile::broadphase},
                  {"continuous", &StepProfile::Continuous, &b2Profile::solveTOI}};
    constexpr size_t count = std::size(phases);
    double ours[count] = {}, theirs[count] = {};
    long ourContacts = 0, theirContacts = 0, ourIterations = 0, ourPasses = 0;
    auto ourWorld = BuildOurs(recipe);
    auto theirWorld = BuildBox2d(recipe);
    for (int i = 0; i < steps; ++i) {
        ourWorld->Step(dt);
        theirWorld->Step(Dt, VelocityIterations, PositionIterations);
        const StepProfile& o = ourWorld->LastStepProfile();
        const b2Profile& t = theirWorld->GetProfile();
        for (size_t k = 0; k < count; ++k) {
            ours[k] += o.*phases[k].ours + (phases[k].ours == &StepProfile::Solve ? o.BroadPhase : 0);
            theirs[k] += t.*phases[k].theirs * 1000.0;
        }
        ourContacts += o.IslandContacts;
        ourIterations += o.PositionIterations;
        ourPasses += o.PositionContactPasses;
        for (b2Contact* c = theirWorld->GetContactList(); c; c = c->GetNext())
            theirContacts +=
                c->IsTouching() && c->IsEnabled() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor();
    }
    std::printf("%s: us/step brenso/box2d\n", recipe.name.c_str());
    for (size_t k = 0; k < count; ++k)
        std::printf("  %-18s %8.1f %8.1f   ratio %.2f\n", phases[k].name, ours[k] / steps, theirs[k] / steps,
                    theirs[k] > 0 ? ours[k] / theirs[k] : 0.0);
    std::printf("  solved contacts per step %.1f/%.1f; brenso: position iterations per step %.2f, position "
                "passes per contact %.2f\n",
                double(ourContacts) / steps, double(theirContacts) / steps, double(ourIterations) / steps,
                double(ourPasses) / std::max(1L, ourContacts));
}

} // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 300;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string only = argc > 3 ? argv[3] : ""; // run only scenes whose name contains this
    const FixedNumber dt = FixedNumber::FromFloat(Dt);
    std::printf("%d timed steps of 1/60 s, sleeping off, %d velocity and %d position iterations; end states "
                "after %d steps (brenso/box2d)\n",
                steps, VelocityIterations, PositionIterations, 2 * steps);
    double maxRatio = 0;
    std::string worst;
    std::vector<std::string> diverged;
    for (const SceneRecipe& recipe :
         {Pyramid(), Circles(), BoxPile(100), BoxPile(200), BoxPile(400), BoxPile(800), Chain(), LevelLike()}) {
        if (recipe.name.find(only) == std::string::npos)
            continue;
        if constexpr (PhysicsProfiling) {
            PrintPhases(recipe, steps, dt);
            continue;
        }
        const auto [ours, theirs] = TimePerStep(
            [&] {
                auto world = std::shared_ptr<World>(BuildOurs(recipe));
                return std::function<void()>([world, dt] { world->Step(dt); });
            },
            [&] {
                auto world = std::shared_ptr<b2World>(BuildBox2d(recipe));
                return std::function<void()>([world] { world->Step(Dt, VelocityIterations, PositionIterations); });
            },
            steps, runs);
        const double ratio = ours / theirs;
        if (ratio > maxRatio) {
            maxRatio = ratio;
            worst = recipe.name;
        }

        // The end state once the scene has settled: twice the timed steps.
        auto ourWorld = BuildOurs(recipe);
        auto theirWorld = BuildBox2d(recipe);
        for (int i = 0; i < 2 * steps; ++i) {
            ourWorld->Step(dt);
            theirWorld->Step(Dt, VelocityIterations, PositionIterations);
        }
        const EndState ourEnd = EndOf(*ourWorld), theirEnd = EndOf(*theirWorld);
        const bool apart = Diverged(ourEnd, theirEnd);
        if (apart)
            diverged.push_back(recipe.name);
        std::printf("%-22s brenso %8.1f us/step   box2d %8.1f us/step   ratio %.2f   end: awake %d/%d, touching "
                    "%d/%d%s\n",
                    recipe.name.c_str(), ours * 1e6, theirs * 1e6, ratio, ourEnd.awake, theirEnd.awake, ourEnd.touching,
                    theirEnd.touching, apart ? "   DIVERGED" : "");
    }
    for (const std::string& name : diverged)
        std::fprintf(stderr, "DIVERGED: %s ends differently in the two engines\n", name.c_str());
    if (!PhysicsProfiling)
        std::printf("physics ratio max %.2f (%s), goal at most 1.00\n", maxRatio, worst.c_str());
    return diverged.empty() ? 0 : 1;
}
