// The level's lockstep manager: statics without a manager, characters by role in single play and
// online, the revive instantiation, and the checksum-failure delegate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/level/LockstepManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/lockstep/InMemoryCommunicator.h"
#include "platform/lockstep/LockstepBehaviour.h"

using namespace Brenso;
using Brenso::Game::Level::LockstepManager;
using Brenso::Lockstep::LockstepPlayerInfo;

namespace {

// Null outside a running test. SetUp points it at the fixture's started vector and TearDown clears
// it, so a probe that starts at another time writes to no vector that is gone.
std::vector<std::string>* startLog = nullptr;

// Stands in for the character: the fields the manager writes, and its start callbacks.
class RoleProbe : public Lockstep::LockstepBehaviour {
public:
    // These three defaults are the opposite of what the manager has to write: a water character
    // must turn isEmberkid false, single play must turn its control false, and a revive must clear
    // ignoreUpdate. A write that never happens therefore shows up as a failed check.
    bool isEmberkid = true;
    bool control = true;
    bool ignoreUpdate = true;
    int started = 0;
    void OnLockstepStart() override
    {
        // Counts per component, while startLog keeps the order across objects. One shows that a
        // start ran exactly once, the other who came first.
        ++started;
        if (startLog)
            startLog->push_back(GetGameObject().Name());
    }
};
BRENSO_REGISTER_COMPONENT(RoleProbe)

struct FakeLevel : LockstepManager::LevelLink {
    // Entry 0 is the fire character and entry 1 the water character. The list is empty until
    // ResetPlayerList gives it two null entries.
    std::vector<Engine::GameObject*> refPlayerList;
    int resets = 0;
    void ResetPlayerList() override
    {
        refPlayerList.assign(2, nullptr);
        ++resets;
    }
    // Because at() checks the range, filling an entry before ResetPlayerList has run throws
    // instead of writing past the end.
    void SetPlayerEntry(int index, Engine::GameObject* character) override { refPlayerList.at(index) = character; }
    void SetCharacterRole(Engine::GameObject& character, bool isEmberkid, std::optional<bool> control) override
    {
        auto* probe = character.GetComponent<RoleProbe>();
        probe->isEmberkid = isEmberkid;
        // An empty control means "leave it as the template had it", which is how the online roles
        // arrive. Writing a default here would hide the difference between single play and a
        // match.
        if (control)
            probe->control = *control;
    }
    void ClearIgnoreUpdate(Engine::GameObject& character) override
    {
        character.GetComponent<RoleProbe>()->ignoreUpdate = false;
    }
};

class LockstepManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("brenso-lockstep-manager-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_); // left by an earlier process of the same id
        std::filesystem::create_directories(root_ / "data");
        // Installs a capture that drops each log line, so the expected messages stay out of the
        // test output. TearDown puts an empty capture back.
        Engine::Log::SetCapture([](Engine::Log::Level, const std::string&) {});
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataPath = root_ / "data";
        Engine::Application::Init(options);
        // The link is a plain pointer to a member of this fixture, so TearDown has to take it back
        // before the fixture goes.
        LockstepManager::SetLevelLink(&level);
        startLog = &started;
    }
    void TearDown() override
    {
        // The log and the link are cut before Shutdown, so nothing that still runs while the
        // application closes can reach the fixture's members.
        startLog = nullptr;
        LockstepManager::SetLevelLink(nullptr);
        Engine::Application::Shutdown();
        Engine::Log::SetCapture({});
        std::filesystem::remove_all(root_);
    }

    LockstepManager* MakeManager()
    {
        // This probe plays the part of a behaviour that already belongs to the scene. It gives the
        // start order something to compare the characters with.
        Engine::GameObject::Create("Level")->AddComponent<RoleProbe>();
        auto* manager = Engine::GameObject::Create("Lockstep")->AddComponent<LockstepManager>();
        // Template 0 is fire and template 1 is water, the same order as the player entries.
        // Nothing is instantiated yet: the characters appear once frames run, which leaves the
        // caller time to call UseMatch first.
        manager->playerTemplates[0] =
            Engine::Template::FromBytes(R"({"name": "Fire", "components": [{"type": "RoleProbe"}]})", "Prefab/Fire");
        manager->playerTemplates[1] =
            Engine::Template::FromBytes(R"({"name": "Water", "components": [{"type": "RoleProbe"}]})", "Prefab/Water");
        return manager;
    }
    // Passes null through, so a missing character ends in the caller's ASSERT_TRUE rather than in
    // a crash.
    static RoleProbe* Probe(Engine::GameObject* o) { return o ? o->GetComponent<RoleProbe>() : nullptr; }

    FakeLevel level;
    std::vector<std::string> started;

private:
    std::filesystem::path root_;
};

} // namespace

TEST_F(LockstepManagerTest, StaticsDoNothingWithoutAManager)
{
    ASSERT_EQ(LockstepManager::Instance(), nullptr);
    EXPECT_EQ(LockstepManager::Time(), FixedNumber::Zero);
    EXPECT_EQ(LockstepManager::DeltaTime(), FixedNumber::Zero);
    EXPECT_EQ(LockstepManager::Ticks(), 0);
    EXPECT_EQ(LockstepManager::LocalPlayer().id, 0);
    auto tmpl = Engine::Template::FromBytes(R"({"name": "X"})", "Prefab/X");
    EXPECT_EQ(LockstepManager::SyncedInstantiate(*tmpl), nullptr);
    LockstepManager::SendActionAtTick(10, 2);
    LockstepManager::PauseSimulation();
    LockstepManager::EndSimulation();
    LockstepManager::SyncedDestroy(nullptr);
    LockstepManager::InitPlayer({1, "P"}, true, {}, {});
    // The trailing parentheses call the lambda, so a finished routine object is handed over, not a
    // function. The lambda captures nothing, so the routine depends on no closure that dies with
    // the statement.
    LockstepManager::SyncedStartRoutine([]() -> Lockstep::LockstepRoutine { co_return; }());
    // SetUp has linked the level, so an InitPlayer that went ahead without a manager could have
    // reached it. The count staying 0 shows that the player list was not touched.
    EXPECT_EQ(level.resets, 0);
}

TEST_F(LockstepManagerTest, SinglePlayOwnsBothCharactersFireFirst)
{
    MakeManager();
    // No UseMatch comes before this, which is what makes it single play. The frames create the
    // manager's simulation, fill both entries and let ticks pass.
    Engine::Application::RunFrames(4, 1.0f / 30.0f);
    ASSERT_EQ(level.refPlayerList.size(), 2u);
    RoleProbe* fire = Probe(level.refPlayerList[0]);
    RoleProbe* water = Probe(level.refPlayerList[1]);
    ASSERT_TRUE(fire && water);
    EXPECT_TRUE(fire->isEmberkid);
    EXPECT_TRUE(fire->control);
    EXPECT_FALSE(water->isEmberkid);
    EXPECT_FALSE(water->control);
    const LockstepPlayerInfo local = LockstepManager::LocalPlayer();
    EXPECT_EQ(local.name, "Local_Player");
    // Owning a character and steering it are separate: the local player owns both here, although
    // only fire has control.
    for (RoleProbe* c : {fire, water}) {
        EXPECT_EQ(c->Owner().id, local.id);
        EXPECT_TRUE(c->IsLocalOwner());
        EXPECT_EQ(c->NumberOfPlayers(), 1);
    }
    // The scene's behaviours start before the characters.
    EXPECT_EQ(started, (std::vector<std::string>{"Level", "Fire", "Water"}));
    // Compared by its raw integer, so a step that is off by a single unit fails, which a tolerance
    // in seconds would let through.
    EXPECT_EQ(LockstepManager::DeltaTime().Raw(), 143165584);
    EXPECT_GT(LockstepManager::Ticks(), 0);
}

TEST_F(LockstepManagerTest, OnlineRolesFollowThePlRule)
{
    struct Row {
        const char* what;
        bool pl;
        int expectedFireOwner;
    };
    // Player 1 is the master client.
    for (Row row :
         {Row{"pl false: the master plays water", false, 2}, Row{"pl true: the master plays fire", true, 1}}) {
        // Both rows share one test body, so each needs a fresh application. The first TearDown
        // ends the one the framework set up before the body began. The members level and started
        // are not rebuilt.
        TearDown();
        SetUp();
        LockstepManager* manager = MakeManager();
        // The local end has id 2, so this client is the guest in both rows. The other end stays in
        // scope for the whole row, though nothing is sent from it.
        auto [mine, theirs] = Lockstep::InMemoryCommunicator::MakePair(2, 1);
        manager->UseMatch(std::move(mine), {{{1, "Master"}, false, true}, {{2, "Guest"}, true, false}}, row.pl);
        Engine::Application::RunFrames(1, 1.0f / 30.0f);
        RoleProbe* fire = Probe(level.refPlayerList.at(0));
        RoleProbe* water = Probe(level.refPlayerList.at(1));
        ASSERT_TRUE(fire && water) << row.what;
        EXPECT_TRUE(fire->isEmberkid) << row.what;
        EXPECT_FALSE(water->isEmberkid) << row.what;
        EXPECT_EQ(fire->Owner().id, row.expectedFireOwner) << row.what;
        // The two ids add up to 3, so this is the other player: owner 2 for fire gives 1 for
        // water, and owner 1 gives 2.
        EXPECT_EQ(water->Owner().id, 3 - row.expectedFireOwner) << row.what;
        // Stays 2 in both rows while the owner changes, so the local player is not mixed up with
        // the character's owner.
        EXPECT_EQ(fire->LocalOwner().id, 2) << row.what;
        EXPECT_EQ(fire->NumberOfPlayers(), 2) << row.what;
        EXPECT_TRUE(fire->control) << "online the template's control stays";
    }
}

TEST_F(LockstepManagerTest, ReviveReplacesTheEntryAndStartsAtOnce)
{
    LockstepManager* manager = MakeManager();
    auto [mine, theirs] = Lockstep::InMemoryCommunicator::MakePair(1, 2);
    // With pl false the master, here the local player, has water and the guest has fire. That is
    // why the revive below names player 2 for the fire character.
    manager->UseMatch(std::move(mine), {{{1, "Master"}, true, true}, {{2, "Guest"}, false, false}}, false);
    Engine::Application::RunFrames(1, 1.0f / 30.0f);
    Engine::GameObject* oldFire = level.refPlayerList.at(0);
    Engine::GameObject* oldWater = level.refPlayerList.at(1);
    // The dead character leaves the lockstep before its replacement arrives. No frame runs after
    // this, and the last check still reads the old object's probe.
    LockstepManager::SyncedDestroy(oldFire);
    started.clear();
    // The second argument selects fire, and with it entry 0 and the fire template.
    LockstepManager::InitPlayer({2, "Guest"}, true, FixedVector3::FromInt(3, 4, 0), FixedQuaternion::Identity());
    Engine::GameObject* revived = level.refPlayerList.at(0);
    ASSERT_NE(revived, oldFire);
    EXPECT_EQ(level.refPlayerList.at(1), oldWater) << "a fire revive leaves entry 1 alone";
    RoleProbe* probe = Probe(revived);
    EXPECT_TRUE(probe->isEmberkid);
    EXPECT_FALSE(probe->ignoreUpdate);
    // No frame has run since InitPlayer, so the start can only have happened inside that call.
    EXPECT_EQ(probe->started, 1) << "its start callback ran at once";
    EXPECT_EQ(probe->Owner().id, 2);
    EXPECT_FALSE(Probe(oldFire)->InLockstep());
}

TEST_F(LockstepManagerTest, FailChecksumDelegateZeroesTheCount)
{
    LockstepManager* manager = MakeManager();
    // The core exists only after a frame has run, and the count lives on it.
    Engine::Application::RunFrames(1, 1.0f / 30.0f);
    ASSERT_NE(manager->Core(), nullptr);
    manager->Core()->numberFailChecksum = 3;
    int calls = 0;
    LockstepManager::SetOnFailChecksumdDelegate([&] { ++calls; });
    // Checked before any failure is reported: setting the delegate is itself what clears the 3
    // counted so far.
    EXPECT_EQ(manager->Core()->numberFailChecksum, 0);
    manager->Core()->OnFailChecksum();
    // One report gives one call, which also shows that setting the delegate did not call it for
    // the earlier failures.
    EXPECT_EQ(calls, 1);
}
