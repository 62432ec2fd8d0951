// Game version number and stored booleans.
#include "tests/platform/engine/EngineFixture.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

namespace {
// Checks that a dotted version text becomes one integer and that booleans are kept as 0 or 1 in
// the integer settings store. The stored-boolean tests write through SavoroX and read through
// Engine::Settings, or the other way round, so they fix the stored form as well as the round trip.
// Reopening the store on the same folder plays a restart.
class StoredBoolTest : public Engine::Testing::EngineFixture {};
} // namespace

TEST(GameConfig, VersionNumberDropsTheDots)
{
    EXPECT_EQ(GameConfig::gameVersion(), 101);
    struct Case {
        // Parts carry no weight once the dots are gone, so "2.10" gives 210. Text with a letter,
        // or a number too large for an int, gives 0 and not the digits read so far.
        const char* text;
        int number;
    } cases[] = {{"1.0.1", 101}, {"2.10", 210}, {"7", 7}, {"", 0}, {"1.0b", 0}, {"v1.0", 0}, {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameConfig::VersionNumber(c.text), c.number) << c.text;
}

TEST_F(StoredBoolTest, StoredAsOneOrZeroAndOnlyOneReadsTrue)
{
    EXPECT_TRUE(SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true)) << "absent key reads its default";
    EXPECT_FALSE(SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, false));
    // A stored 2 reads false even against a default of true: the default covers an absent key
    // only.
    Engine::Settings::SetInt(GameConfig::ON_MUSIC_KEY, 2);
    EXPECT_FALSE(SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true));

    EXPECT_TRUE(SavoroX::SetBool(GameConfig::ON_SOUND_KEY, false));
    // The default 7 is neither stored form, so reading 0 proves that the key was written.
    EXPECT_EQ(Engine::Settings::GetInt(GameConfig::ON_SOUND_KEY, 7), 0);
    EXPECT_TRUE(SavoroX::SetBool(GameConfig::ON_SOUND_KEY, true));
    EXPECT_EQ(Engine::Settings::GetInt(GameConfig::ON_SOUND_KEY, 7), 1);

    Engine::Settings::Open(root_ / "data"); // a restart
    EXPECT_TRUE(SavoroX::GetBool(GameConfig::ON_SOUND_KEY, false));
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, GameConfig::MAX_LEVEL);
    Engine::Settings::Open(root_ / "data");
    EXPECT_EQ(Engine::Settings::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 20);
}

TEST_F(StoredBoolTest, SetBoolReportsAFailedStore)
{
    // A plain file stands where the settings folder should be, so the store cannot be saved.
    std::ofstream(root_ / "blocked") << "not a folder";
    Engine::Settings::Open(root_ / "blocked");
    EXPECT_FALSE(SavoroX::SetBool(GameConfig::BREAKED_GUIDE_REGION, false));
    EXPECT_FALSE(SavoroX::GetBool(GameConfig::BREAKED_GUIDE_REGION, true)) << "kept for this run";
}

} // namespace Brenso::Game::Manager
