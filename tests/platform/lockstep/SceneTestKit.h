// Engine set-up and small components for tests of the simulated scene: a headless engine per test,
// a box body component, and a probe behaviour that logs its callbacks with the tick it saw.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/lockstep/LockstepBehaviour.h"
#include "platform/lockstep/LockstepCollider.h"
#include "platform/lockstep/LockstepCore.h"
#include "platform/lockstep/LockstepInput.h"
#include "platform/lockstep/LockstepScene.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/World.h"

namespace LockstepTest {

using namespace Brenso;
using namespace Brenso::Lockstep;

// Gives scene tests a real engine without a display and components whose effects can be read back.
// HeadlessEngine starts the engine on fresh folders for each test, and collects its log lines.
// BoxBody turns a transform into a physics body when asked to build, and Probe writes its
// callbacks to a shared log before running a test's own hook. Templates made from JSON name both
// components, which are registered under their class names.
class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep test processes that run at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("brenso-lockstep-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "data");
        // Set before Init so that lines logged during start-up are collected too.
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) { engineLog.push_back(line); });
        Engine::ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {root_ / "assets"};
        options.dataPath = root_ / "data";
        Engine::Application::Init(options);
    }
    void TearDown() override
    {
        // The engine shuts down first, while its log lines still have somewhere to go. The capture
        // holds a pointer to this fixture, so it must be removed before the fixture dies.
        Engine::Application::Shutdown();
        Engine::Log::SetCapture({});
        std::filesystem::remove_all(root_);
    }

    std::vector<std::string> engineLog;

private:
    std::filesystem::path root_;
};

// A dynamic box body built from the object's transform; the box side follows the world scale.
class BoxBody : public Engine::Component, public LockstepCollider {
public:
    float halfSize = 0.5f;
    bool dynamic = true;
    float builtScaleX = 0.0f; // the world scale when the body was built

    static void Describe(Engine::FieldSet<BoxBody>& f)
    {
        f.Field("halfSize", &BoxBody::halfSize).Field("dynamic", &BoxBody::dynamic);
    }

    Physics::Body* LockstepBody() const override { return body_; }
    Engine::GameObject& ColliderObject() const override { return GetGameObject(); }
    void BuildLockstepBody(Physics::World& world) override
    {
        // Building twice keeps the first body, along with the scale and position it was built
        // with.
        if (body_)
            return;
        const auto position = GetTransform().Position();
        builtScaleX = GetTransform().LossyScale().x;
        Physics::BodyDef def;
        def.Type = dynamic ? Physics::BodyType::Dynamic : Physics::BodyType::Static;
        // Only x and y are used, as the physics is flat. They come from float, so this position is
        // no finer than float precision.
        def.Position = {FixedNumber::FromFloat(position.x), FixedNumber::FromFloat(position.y)};
        body_ = world.CreateBody(def);
        // Both half sides follow the x scale: a halfSize of 0.5 under a scale of 2 gives a box of
        // 2 by 2. A scale that differs in y has no effect on the shape.
        const FixedNumber half = FixedNumber::FromFloat(halfSize * builtScaleX);
        auto box = Physics::PolygonShape::Box(half, half);
        // If the box is refused, for instance for a size of zero, the body stays in the world
        // without a fixture.
        if (box)
            body_->CreateFixture(box.Value(), FixedNumber::One);
    }

private:
    // Made by the world and not deleted here. Null until the first build, which is how tests see
    // that no body was asked for.
    Physics::Body* body_ = nullptr;
};

// Logs "<callback> <name> <Ticks>" into a log the test owns.
class Probe : public LockstepBehaviour {
public:
    // Static because probes are also created from templates, where a test has no chance to hand
    // them a log or a core.
    static inline std::vector<std::string>* log = nullptr;
    static inline const LockstepCore* core = nullptr;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onInput;
    std::function<void(Probe&)> onStart;

    void Write(const std::string& what)
    {
        // Without a log nothing is written, and without a core the tick reads -1.
        if (log)
            log->push_back(what + " " + GetGameObject().Name() + " " + std::to_string(core ? core->Ticks() : -1));
    }
    void OnLockstepStart() override
    {
        Write("start");
        if (onStart)
            onStart(*this);
    }
    void OnLockstepStartLocalPlayer() override { Write("local"); }
    void OnLockstepPreUpdate() override { Write("pre"); }
    void OnLockstepUpdate() override
    {
        // The line is written before the hook runs, so whatever the hook causes is logged after
        // it.
        Write("update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnLockstepInput() override
    {
        // Writes no line, so the exact logs that tests compare hold nothing for input.
        if (onInput)
            onInput(*this);
    }
    void OnLockstepEnded() override { Write("end"); }
    void OnLockstepPlayerLeft(int playerId) override { Write("left" + std::to_string(playerId)); }
};

inline std::shared_ptr<Engine::Template> MakeTemplate(const std::string& json, const std::string& path = "Prefab/Test")
{
    return Engine::Template::FromBytes(json, path);
}

} // namespace LockstepTest
