// The simulated scene under a one-device core: callback order, joining at the end of a tick,
// keys by owner, synced destruction and the scale form of synced instantiation.
#include "SceneTestKit.h"

#include <algorithm>

using namespace LockstepTest;

namespace {

const char* ProbeTemplate = R"({"name": "Child", "components": [{"type": "Probe"}]})";
const char* BodyTemplate = R"({"name": "Crate", "components": [{"type": "BoxBody"}, {"type": "Probe"}]})";

class SceneMatch : public HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        scene = std::make_unique<LockstepScene>(config);
        core = std::make_unique<LockstepCore>(config, *scene, nullptr);
        scene->SetCore(core.get());
        core->AddPlayer({1, "Local_Player"}, true);
        Probe::log = &log;
        Probe::core = core.get();
    }
    void TearDown() override
    {
        Probe::log = nullptr;
        Probe::core = nullptr;
        core.reset();
        scene.reset();
        HeadlessEngine::TearDown();
    }
    Probe* SceneProbe(const std::string& name)
    {
        auto* probe = Engine::GameObject::Create(name)->AddComponent<Probe>();
        scene->AddSceneBehaviour(probe);
        return probe;
    }
    Probe* PlayerProbe(const std::string& name, int playerId = 1)
    {
        auto* probe = Engine::GameObject::Create(name)->AddComponent<Probe>();
        scene->SetOwners({probe}, {playerId, "P"});
        scene->AppendPlayerBehaviours(playerId, {probe});
        return probe;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            ASSERT_TRUE(core->Step());
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    LockstepConfig config;
    std::unique_ptr<LockstepScene> scene;
    std::unique_ptr<LockstepCore> core;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SceneMatch, SceneBehavioursThenPlayersPreUpdateThenUpdate)
{
    SceneProbe("Level");
    SceneProbe("Crate");
    PlayerProbe("Character");
    core->RunSimulation();
    EXPECT_EQ(log,
              (std::vector<std::string>{"start Level 0", "start Crate 0", "start Character 0", "local Character 0"}));
    log.clear();
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pre Level 0", "pre Crate 0", "pre Character 0", "update Level 0",
                                             "update Crate 0", "update Character 0"}));
}

TEST_F(SceneMatch, ObjectsCreatedInATickJoinAtItsEnd)
{
    auto tmpl = MakeTemplate(ProbeTemplate);
    struct Row {
        const char* what;
        std::string line;
        bool expected;
    };
    Probe* spawner = SceneProbe("Spawner");
    spawner->onUpdate = [&](Probe&) {
        if (core->Ticks() == 2)
            scene->SyncedInstantiate(*tmpl, FixedVector3{}, FixedQuaternion::Identity(), false);
    };
    core->RunSimulation();
    Run(5);
    const Row rows[] = {
        {"starts at the end of the tick that made it (tick 3)", "start Child 2", true},
        {"no update in the tick that made it", "update Child 2", false},
        {"first update in the next tick", "update Child 3", true},
        {"no pre-update in the tick that made it", "pre Child 2", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Logged(row.line), row.expected) << row.what;
    const auto start = std::find(log.begin(), log.end(), "start Child 2");
    const auto spawnerUpdate = std::find(log.begin(), log.end(), "update Spawner 2");
    EXPECT_LT(spawnerUpdate, start);
}

TEST_F(SceneMatch, KeysGatheredByTheOwnerAreReadByItsBehavioursOnly)
{
    Probe* character = PlayerProbe("Character");
    Probe* level = SceneProbe("Level");
    std::vector<int> ownerSaw, levelSaw;
    character->onInput = [&](Probe&) { LockstepInput::SetKey(1, core->Ticks() + 1 == 5); };
    character->onUpdate = [&](Probe&) {
        if (LockstepInput::GetKey(1))
            ownerSaw.push_back(core->Ticks() + 1);
    };
    level->onUpdate = [&](Probe&) {
        if (LockstepInput::GetKey(1))
            levelSaw.push_back(core->Ticks() + 1);
    };
    core->RunSimulation();
    Run(20);
    EXPECT_EQ(ownerSaw, (std::vector<int>{5 + config.syncWindow}));
    EXPECT_TRUE(levelSaw.empty());
}

TEST_F(SceneMatch, SyncedDestroyStopsCallbacksAndRemovesBodiesBeforeTheStep)
{
    auto tmpl = MakeTemplate(BodyTemplate);
    Engine::GameObject* crate =
        scene->SyncedInstantiate(*tmpl, FixedVector3::FromInt(0, 5, 0), FixedQuaternion::Identity(), true);
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(scene->Physics().World().Bodies().size(), 1u);
    Probe* probe = crate->GetComponent<Probe>();
    int routineSteps = 0;
    probe->onStart = [&](Probe&) {
        scene->StartRoutine([](int& steps) -> LockstepRoutine {
            for (;;) {
                ++steps;
                co_yield FixedNumber::Zero;
            }
        }(routineSteps));
    };
    Probe* killer = SceneProbe("Killer");
    size_t bodiesInsideTheTick = 0;
    killer->onUpdate = [&](Probe&) {
        if (core->Ticks() == 4) {
            scene->SyncedDestroy(*crate);
            bodiesInsideTheTick = scene->Physics().World().Bodies().size();
        }
    };
    core->RunSimulation();
    Run(10);
    EXPECT_EQ(bodiesInsideTheTick, 1u) << "the body stays while the tick's callbacks run";
    EXPECT_TRUE(scene->Physics().World().Bodies().empty()) << "and is gone before the world steps";
    EXPECT_FALSE(crate->ActiveSelf());
    EXPECT_FALSE(Logged("update Crate 5"));
    const int stepsAtDestroy = routineSteps;
    Run(3);
    EXPECT_EQ(routineSteps, stepsAtDestroy) << "the routine ended with its behaviour";
    EXPECT_EQ(scene->RoutineCount(), 0u);
}

TEST_F(SceneMatch, ScaleFormScalesBeforeBodiesAreBuiltAndPlacesThemExactly)
{
    auto tmpl = MakeTemplate(BodyTemplate);
    const FixedVector3 position{FixedNumber::FromRaw(12345678901), FixedNumber::FromInt(2), FixedNumber::Zero};
    Engine::GameObject* crate =
        scene->SyncedInstantiate(*tmpl, position, FixedQuaternion::Identity(), FixedVector3::FromInt(2, 2, 1));
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<BoxBody>();
    EXPECT_FLOAT_EQ(body->builtScaleX, 2.0f);
    ASSERT_NE(body->LockstepBody(), nullptr);
    EXPECT_EQ(body->LockstepBody()->Position().X, position.X);
    EXPECT_EQ(body->LockstepBody()->Position().Y, position.Y);

    // Without bodies, nothing is built.
    Engine::GameObject* bare = scene->SyncedInstantiate(*tmpl, position, FixedQuaternion::Identity(), false);
    EXPECT_EQ(bare->GetComponent<BoxBody>()->LockstepBody(), nullptr);
}

TEST_F(SceneMatch, APlayerWhoLeavesTakesItsBehavioursAndBodies)
{
    auto tmpl = MakeTemplate(BodyTemplate);
    Engine::GameObject* character = LockstepScene::InstantiateOnly(*tmpl, std::nullopt);
    scene->AddBodies(*character);
    const auto behaviours = LockstepScene::BehavioursOf(*character);
    scene->SetOwners(behaviours, {2, "Guest"});
    scene->AppendPlayerBehaviours(2, behaviours);
    SceneProbe("Level");
    core->RunSimulation();
    Run(3);
    log.clear();
    scene->OnPlayerLeft(2);
    EXPECT_EQ(log, (std::vector<std::string>{"left2 Level 3"}));
    EXPECT_FALSE(character->ActiveSelf());
    Run(1);
    EXPECT_TRUE(scene->Physics().World().Bodies().empty());
    EXPECT_FALSE(scene->HasPlayerBehaviours(2));
}

TEST_F(SceneMatch, AWaitingRoutineEndsAtTheNextCallbackAfterItsBehaviourGoes)
{
    // Gone by a destroy outside the simulation or by leaving it: the routine, far from its next
    // step, ends at once and not when its wait is over.
    struct Case {
        const char* what;
        void (*end)(Probe&);
    };
    const Case cases[] = {
        {"destroyed", [](Probe& p) { Engine::DestroyImmediate(&p.GetGameObject()); }},
        {"left the simulation", [](Probe& p) { p.LeaveLockstep(); }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Probe* waiter = SceneProbe("Waiter");
        SceneProbe("Bystander");
        waiter->onStart = [&](Probe&) {
            scene->StartRoutine([]() -> LockstepRoutine {
                for (;;)
                    co_yield FixedNumber::FromInt(100);
            }());
        };
        core->RunSimulation();
        Run(3);
        ASSERT_EQ(scene->RoutineCount(), 1u) << c.what;
        c.end(*waiter);
        Run(1);
        EXPECT_EQ(scene->RoutineCount(), 0u) << c.what;
    }
}
