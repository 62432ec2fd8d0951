// The simulated scene under a one-device core: callback order, joining at the end of a tick,
// keys by owner, synced destruction and the scale form of synced instantiation.
#include "SceneTestKit.h"

#include <algorithm>

using namespace LockstepTest;

namespace {

// Drives a LockstepScene through a core with no communicator, one Step per tick, and reads the
// outcome from a log that Probe behaviours write. A log line names the callback, the object and
// core->Ticks(), which counts finished ticks: "update Child 3" was written during the fourth tick.
// Tests add their members first, then call RunSimulation, which runs the start callbacks, and then
// Run for the ticks. Hooks such as onUpdate let a probe change the scene from inside a callback,
// which is how joining, leaving, destruction and routines are tested in the middle of a tick.
const char* ProbeTemplate = R"({"name": "Child", "components": [{"type": "Probe"}]})";
const char* BodyTemplate = R"({"name": "Crate", "components": [{"type": "BoxBody"}, {"type": "Probe"}]})";

// Holds one scene, its core and the shared log. Tests that go through a table call TearDown and
// SetUp themselves to get a new scene for each row.
class SceneMatch : public HeadlessEngine {
public: // the cases of a table reach the fixture
    // The core is built on the scene and the scene then gets the core, so the scene has to exist
    // first and SetCore has to come before any tick. Probe's log and core are static, shared by
    // all probes, and are set last, once the core exists.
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
    // The static pointers go first, because they would otherwise outlast the core they point to.
    // The core goes before the scene it was built on.
    void TearDown() override
    {
        Probe::log = nullptr;
        Probe::core = nullptr;
        core.reset();
        scene.reset();
        HeadlessEngine::TearDown();
    }
    // The order of these calls is the order in which the scene members take their turns, and
    // several tests depend on it.
    Probe* SceneProbe(const std::string& name)
    {
        auto* probe = Engine::GameObject::Create(name)->AddComponent<Probe>();
        scene->AddSceneBehaviour(probe);
        return probe;
    }
    // The owner decides whose keys the probe reads, and the player's list gives it its turns after
    // the scene members. It may also be called during a tick, as the "Late" case does.
    Probe* PlayerProbe(const std::string& name, int playerId = 1)
    {
        auto* probe = Engine::GameObject::Create(name)->AddComponent<Probe>();
        scene->SetOwners({probe}, {playerId, "P"});
        scene->AppendPlayerBehaviours(playerId, {probe});
        return probe;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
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
    // The start lines are dropped so that the next comparison covers exactly one tick: every
    // member's pre-update comes before the first update, and the count still reads 0 because the
    // tick is not finished.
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
        // Two finished ticks means this runs in the third. The child's start also logs 2, as it
        // joins before that tick is counted, and its first update logs 3.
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
    // Both iterators point into the same log, so the smaller one is the earlier line: the child
    // starts after the callback that created it.
    EXPECT_LT(spawnerUpdate, start);
}

TEST_F(SceneMatch, KeysGatheredByTheOwnerAreReadByItsBehavioursOnly)
{
    Probe* character = PlayerProbe("Character");
    Probe* level = SceneProbe("Level");
    std::vector<int> ownerSaw, levelSaw;
    // The key is down only in the input gathered during tick 5 and released in every other, so
    // exactly one tick may see it. Input takes effect syncWindow ticks after it is gathered: with
    // a window of 3, the owner reads it in tick 8.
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
        // The counter is passed as a parameter, not captured. A coroutine keeps its parameters in
        // its own frame, while captures stay in the lambda object, which is gone at the end of
        // this statement, long before the routine's later steps.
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
            // Counted right after SyncedDestroy, inside the same callback, to show that the body
            // is not taken out on the spot.
            bodiesInsideTheTick = scene->Physics().World().Bodies().size();
        }
    };
    core->RunSimulation();
    Run(10);
    EXPECT_EQ(bodiesInsideTheTick, 1u) << "the body stays while the tick's callbacks run";
    EXPECT_TRUE(scene->Physics().World().Bodies().empty()) << "and is gone before the world steps";
    // The destroyed object is switched off but can still be read through the pointer here, ten
    // ticks after the simulation began.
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
    // The odd raw value needs 34 bits, more than a float's 24-bit significand can hold. The exact
    // comparison below would fail if the position reached the body by way of a float.
    const FixedVector3 position{FixedNumber::FromRaw(12345678901), FixedNumber::FromInt(2), FixedNumber::Zero};
    Engine::GameObject* crate =
        scene->SyncedInstantiate(*tmpl, position, FixedQuaternion::Identity(), FixedVector3::FromInt(2, 2, 1));
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<BoxBody>();
    // The body noted the scale it saw when it was built; building it before scaling would have
    // left the template's own scale here.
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
    // Player 2's character is put together from the separate steps: instantiate, add bodies, set
    // owners, append to the player's list. The core knows only player 1, so the departure is
    // reported straight to the scene below.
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
    // Only the remaining member is told; the leaver's own probe logs nothing. Its object is
    // switched off at once, while the bodies and the player's list are checked after one more
    // tick.
    EXPECT_EQ(log, (std::vector<std::string>{"left2 Level 3"}));
    EXPECT_FALSE(character->ActiveSelf());
    Run(1);
    EXPECT_TRUE(scene->Physics().World().Bodies().empty());
    EXPECT_FALSE(scene->HasPlayerBehaviours(2));
}

namespace {
// The ways a member goes: destroyed outside the simulation, or leaving it.
struct Ending {
    const char* what;
    void (*end)(Probe&);
};
// After the first ending the probe is gone with its object, so the reference must not be used
// again; after the second it still exists. Tests that use this table look only at the log and the
// routine count afterwards.
const Ending Endings[] = {
    {"destroyed", [](Probe& p) { Engine::DestroyImmediate(&p.GetGameObject()); }},
    {"left the simulation", [](Probe& p) { p.LeaveLockstep(); }},
};
} // namespace

TEST_F(SceneMatch, AWaitingRoutineEndsAtTheNextCallbackAfterItsBehaviourGoes)
{
    // Gone by a destroy outside the simulation or by leaving it: the routine, far from its next
    // step, ends at once and not when its wait is over.
    for (const Ending& c : Endings) {
        // The framework has already called SetUp once, so each round first takes down the scene
        // that stands. The last round's scene is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Probe* waiter = SceneProbe("Waiter");
        // Routines advance in the members' turns, so somebody must still have turns once the
        // waiter is gone.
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

namespace {
// Behaviours with no tick callbacks of their own, and with empty ones.
class Quiet : public LockstepBehaviour {};
class EmptyCallbacks : public LockstepBehaviour {
public:
    void OnLockstepPreUpdate() override {}
    void OnLockstepUpdate() override {}
};

// A chain of routines, each logging its step and starting the next: one link a routine pass.
LockstepRoutine ChainLink(LockstepScene& scene, std::vector<std::string>& log, const LockstepCore& core, int link)
{
    log.push_back("link " + std::to_string(link) + " " + std::to_string(core.Ticks()));
    // The next link is started from inside this one, so the chain moves on only as fast as routine
    // passes come. The number in each line shows in which tick its pass fell, which makes a
    // missing or extra pass visible in the log.
    if (link < 40)
        scene.StartRoutine(ChainLink(scene, log, core, link + 1));
    co_return;
}
} // namespace

TEST_F(SceneMatch, MembersWithoutTickCallbacksAreSkippedButTheirTurnsStillAdvanceRoutines)
{
    // The same scene with quiet members and with members whose callbacks do nothing: routines and
    // callbacks interleave alike, tick after tick, however the members are mixed.
    auto play = [&](bool quiet) {
        TearDown();
        SetUp();
        // SetUp and TearDown leave the log as it is, so it is emptied here for each run to return
        // only its own lines.
        log.clear();
        auto add = [&](const std::string& name) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            // The two pointer types have no common type of their own, so one side is cast to the
            // base class for the conditional to compile.
            scene->AddSceneBehaviour(quiet ? static_cast<LockstepBehaviour*>(object->AddComponent<Quiet>())
                                           : object->AddComponent<EmptyCallbacks>());
        };
        // Quiet members stand before, between and after the probes, so a skipped turn anywhere in
        // the walk would shift the chain.
        add("A");
        Probe* level = SceneProbe("Level");
        add("B");
        add("C");
        PlayerProbe("Character");
        level->onStart = [&](Probe&) { scene->StartRoutine(ChainLink(*scene, log, *core, 0)); };
        core->RunSimulation();
        // Five members with two turns each make ten passes a tick, sixty in all, enough for the
        // forty links. With the three quiet members' turns lost there would be only four a tick.
        Run(6);
        // Returns a copy, which the next run's clearing of the log cannot touch.
        return log;
    };
    const std::vector<std::string> withEmptyCallbacks = play(false);
    const std::vector<std::string> withQuietMembers = play(true);
    EXPECT_EQ(withQuietMembers, withEmptyCallbacks);
    EXPECT_TRUE(std::find(withQuietMembers.begin(), withQuietMembers.end(), "link 40 3") != withQuietMembers.end())
        << "ten passes a tick, three of each callback's five in the quiet members' turns";
}

TEST_F(SceneMatch, AKeptWalkStillSeesMembersThatJoinLeaveOrChangeDuringATick)
{
    // Several ticks first, so the walk over the members is one kept from earlier ticks.
    auto tmpl = MakeTemplate(ProbeTemplate);
    struct Case {
        const char* what;
        std::function<void(SceneMatch&, Probe& first, Probe& last)> atTick5; // in the first member's update
        const char* logged;                                                  // must (+) or must not (-) be
    };
    const Case cases[] = {
        {"a later member destroyed by an earlier one gets no update that tick",
         [](SceneMatch&, Probe&, Probe& last) { Engine::DestroyImmediate(&last.GetGameObject()); }, "-update Last 5"},
        {"a later member leaving the simulation gets no update that tick",
         [](SceneMatch&, Probe&, Probe& last) { last.LeaveLockstep(); }, "-update Last 5"},
        {"a member leaving mid-tick does not stop the members after it",
         [](SceneMatch&, Probe& first, Probe&) { first.LeaveLockstep(); }, "+update Last 5"},
        {"an unrelated object's end does not stop the members after it",
         [](SceneMatch&, Probe&, Probe&) { Engine::DestroyImmediate(Engine::GameObject::Create("Spark")); },
         "+update Last 5"},
        {"a member added to the player's list mid-tick is updated from the next tick",
         [](SceneMatch& m, Probe&, Probe&) { m.PlayerProbe("Late"); }, "+update Late 6"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Probe* first = SceneProbe("First");
        SceneProbe("Middle");
        Probe* last = SceneProbe("Last");
        PlayerProbe("Character");
        // First is the earliest scene member, so at this point Middle, Last and the player's list
        // still have their updates of this tick ahead of them.
        first->onUpdate = [&](Probe&) {
            if (core->Ticks() == 5)
                c.atTick5(*this, *first, *last);
        };
        core->RunSimulation();
        Run(8);
        // The sign says whether the line is wanted; the text to look for starts one character
        // later.
        const bool wanted = c.logged[0] == '+';
        EXPECT_EQ(Logged(c.logged + 1), wanted) << c.what;
        EXPECT_TRUE(Logged("update Middle 7")) << c.what;
    }
}

TEST_F(SceneMatch, AMemberARoutineTakesOutInThePassAfterTheMemberBeforeItGetsNoUpdate)
{
    // The routine runs in the pass right after the first member's update, before the walk reaches
    // the next member: the walk must see the departure the pass made, not only those of callbacks.
    for (const Ending& c : Endings) {
        TearDown();
        SetUp();
        Probe* first = SceneProbe("First");
        Probe* next = SceneProbe("Next");
        SceneProbe("Last");
        PlayerProbe("Character");
        first->onUpdate = [&](Probe&) {
            // The routine gets the ending and the target as parameters, for its frame to keep
            // after the lambda is gone. It is only started here; the target goes when the routine
            // takes its step.
            if (core->Ticks() == 5)
                scene->StartRoutine([](void (*end)(Probe&), Probe* target) -> LockstepRoutine {
                    end(*target);
                    co_return;
                }(c.end, next));
        };
        core->RunSimulation();
        Run(8);
        // Next had its update in the tick before, so its silence at 5 comes from the departure.
        // Last and First show that the walk went on past the gap and in later ticks.
        EXPECT_TRUE(Logged("update Next 4")) << c.what;
        EXPECT_FALSE(Logged("update Next 5")) << c.what;
        EXPECT_TRUE(Logged("update Last 5")) << c.what;
        EXPECT_TRUE(Logged("update First 7")) << c.what;
    }
}

TEST_F(SceneMatch, AListReplacedWhileItIsWalkedIsWalkedOnAsItNowStands)
{
    Probe* replacer = PlayerProbe("Replacer");
    PlayerProbe("Replaced");
    // These two have an owner but are in no list yet, so they get no turns until the replacement
    // puts them in.
    Probe* first = Engine::GameObject::Create("FreshFirst")->AddComponent<Probe>();
    Probe* second = Engine::GameObject::Create("FreshSecond")->AddComponent<Probe>();
    scene->SetOwners({first, second}, {1, "P"});
    replacer->onUpdate = [&](Probe&) {
        // The walk goes on by position. The replacer stood at index 0, so index 1 comes next,
        // which is now FreshSecond; FreshFirst at index 0 has been passed and waits for the next
        // tick.
        if (core->Ticks() == 5)
            scene->ReplacePlayerBehaviours(1, {first, second});
    };
    core->RunSimulation();
    Run(8);
    EXPECT_FALSE(Logged("update Replaced 5"));
    EXPECT_TRUE(Logged("update FreshSecond 5")) << "the entry after the replacer's in the new list";
    EXPECT_FALSE(Logged("update FreshFirst 5"));
    EXPECT_TRUE(Logged("update FreshFirst 6"));
}

TEST_F(SceneMatch, MembersThatLeftAreDroppedFromTheListsAtTheEndOfTheTick)
{
    Probe* stays = SceneProbe("Stays");
    Probe* leaves = SceneProbe("Leaves");
    Probe* destroyed = SceneProbe("Destroyed");
    core->RunSimulation();
    Run(3);
    ASSERT_EQ(scene->SceneBehaviourCount(), 3u);
    Run(2); // nothing left: the lists stand
    EXPECT_EQ(scene->SceneBehaviourCount(), 3u);
    // Leaving happens between ticks, and the count is read only after one more tick, because the
    // entry is dropped at a tick's end.
    leaves->LeaveLockstep();
    Run(1);
    EXPECT_EQ(scene->SceneBehaviourCount(), 2u);
    // The entry of a destroyed object must go as well, though the object itself no longer exists
    // by the time the list is tidied.
    Engine::DestroyImmediate(&destroyed->GetGameObject());
    Run(1);
    EXPECT_EQ(scene->SceneBehaviourCount(), 1u);
    EXPECT_TRUE(stays->InLockstep());
}
