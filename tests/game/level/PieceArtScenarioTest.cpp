// The characters' and doors' art and sounds on fixture levels (tests/game/level/fixtures): each
// piece plays its clips where it should, and matches with art play exactly as matches without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "tests/support/CountingAudioDevice.h"
#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/model/ExitDoor.h"
#include "game/model/PieceArmature.h"
#include "game/model/Player.h"
#include "game/services/SoundPool.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

using namespace Brenso;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;
using Brenso::Game::Manager::SoundPool;

namespace {

using CountingDevice = Testing::CountingAudioDevice;

std::vector<std::filesystem::path> Roots()
{
    std::vector<std::filesystem::path> roots = {std::string(BRENSO_TEST_DIR) + "/fixtures",
                                                std::string(BRENSO_SOURCE_DIR) + "/assets"};
    const std::filesystem::path generated = std::string(BRENSO_BINARY_DIR) + "/generated-assets";
    if (std::filesystem::exists(generated))
        roots.push_back(generated);
    return roots;
}

LevelRunResult Play(int level, int maxTicks, const std::string& script = R"({"steps": []})")
{
    const std::string scriptPath =
        std::string(BRENSO_BINARY_DIR) + "/piece-art-script-" + std::to_string(::getpid()) + ".json";
    std::ofstream(scriptPath) << script;
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = scriptPath;
    options.assetRoots = Roots();
    std::ostringstream out, errors;
    LevelRunResult result;
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), 0) << errors.str();
    std::filesystem::remove(scriptPath);
    return result;
}

// A sound player counting what starts and a kept sound pool whose clips carry their field names;
// the level scene's own pool then gives way to it.
class PieceSounds : public ::testing::Test {
protected:
    std::map<std::string, int> started;

    void SetUp() override
    {
        if (!Engine::Application::IsInitialized()) {
            Engine::ApplicationOptions app;
            app.headless = true;
            app.assetRoots = Roots();
            Engine::Application::Init(app);
        }
        player_ = std::make_unique<Audio::SoundPlayer>(std::make_unique<CountingDevice>(started));
        auto* pool = Engine::GameObject::Create("Sounds")->AddComponent<SoundPool>();
        for (const auto& [name, member] : SoundPool::ClipFields())
            pool->*member = Audio::AudioClip::FromPcm(name, {}, std::vector<uint8_t>(64, 0));
    }

    void TearDown() override
    {
        if (Engine::GameObject* pool = Engine::GameObject::Find("Sounds"))
            Engine::Destroy(pool);
        player_.reset();
        Game::Model::PieceArmature::SetBuildWhenHeadless(false);
    }

    int Started(const std::string& clip) const
    {
        auto it = started.find(clip);
        return it == started.end() ? 0 : it->second;
    }

private:
    std::unique_ptr<Audio::SoundPlayer> player_;
};

TEST_F(PieceSounds, EachCharacterPlaysItsOwnDeathAndJumpAndDiamondsTheirs)
{
    // Fixture 1: the water character dies in the fire river twice (revive, then the loss).
    const LevelRunResult deaths = Play(1, 1000);
    ASSERT_EQ(deaths.outcome, "loss");
    EXPECT_EQ(Started("die"), 2);
    EXPECT_EQ(Started("die2"), 0);

    // Fixture 4: each character takes its diamond; the fire character jumps once while the key is
    // held, the water character without control never does.
    started.clear();
    const LevelRunResult taken = Play(4, 200, R"({"steps": [{"ticks": 60, "keys": ""}, {"ticks": 40, "keys": "J"}]})");
    EXPECT_EQ(taken.collectedRed, 1);
    EXPECT_EQ(taken.collectedBlue, 1);
    EXPECT_GE(Started("diamond"), 2);
    EXPECT_EQ(Started("jump2"), 1);
    EXPECT_EQ(Started("jump"), 0);
    EXPECT_EQ(Started("die") + Started("die2"), 0);
}

TEST_F(PieceSounds, MatchesWithArtPlayTickForTickAsMatchesWithout)
{
    struct Case {
        int level;
        int maxTicks;
    } cases[] = {{1, 1000}, {5, 600}, {7, 400}};
    for (const Case& c : cases) {
        Game::Model::PieceArmature::SetBuildWhenHeadless(false);
        const LevelRunResult bare = Play(c.level, c.maxTicks);
        EXPECT_EQ(LevelBase::Instance()->PlayerAt(0)->armatureView.Get(), nullptr);

        Game::Model::PieceArmature::SetBuildWhenHeadless(true);
        const LevelRunResult drawn = Play(c.level, c.maxTicks);
        LevelBase* level = LevelBase::Instance();
        ASSERT_NE(level, nullptr);
        if (Game::Model::Player* fire = level->PlayerAt(0)) {
            EXPECT_NE(fire->armatureView.Get(), nullptr) << "level " << c.level;
        }
        ASSERT_NE(level->fireDoor, nullptr);
        EXPECT_NE(level->fireDoor->armatureView.Get(), nullptr) << "level " << c.level;
        EXPECT_EQ(drawn.Json(), bare.Json()) << "level " << c.level;
    }
}

} // namespace
