// The sound clip holder: clips named in the scene file are loaded when the sound player exists,
// a later copy destroys itself, and without a player nothing is loaded and nothing fails.
#include <fstream>
#include <set>

#include "tests/platform/engine/EngineFixture.h"
#include "game/services/SoundPool.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Manager {

namespace {

// A short mono 16-bit PCM WAV file.
std::string Wav(int frames)
{
    // RIFF numbers are stored low byte first: 22050 is 0x5622 and becomes the bytes 22 56 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Each mono frame is one 16-bit sample, two bytes, and zero samples are silence.
    std::string data(size_t(frames) * 2, '\0');
    // The 36 counts the header bytes after the RIFF size field: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's head. The byte rate is 22050 frames of 2 bytes, 44100.
    return "RIFF" + u32(36 + std::uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(std::uint32_t(data.size())) + data;
}

class SoundPoolTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // At 22050 frames a second, 2205 frames last 0.1 s and 4410 last 0.2 s.
        WriteAsset("Sound/jump.wav", Wav(2205));
        WriteAsset("Sound/wind.wav", Wav(4410));
        // "door" names a clip that is never written and "musicMenu" is not named at all, so the
        // scene covers both a missing clip and an unset one.
        WriteAsset("scenes/Sounds.json", R"({"buildIndex": 0, "objects": [
            {"name": "SoundPool", "components": [
              {"type": "SoundPool", "fields": {"jump": "Sound/jump", "wind": "Sound/wind", "door": "Sound/missing"}}]}]})");
    }
};

TEST(SoundPoolFields, NineteenDistinctClipsInDeclaredOrder)
{
    const auto& fields = SoundPool::ClipFields();
    std::set<std::string> names;
    for (const auto& [name, member] : fields)
        names.insert(name);
    // The set drops repeated names, so 19 different ones must remain. The loops below then catch
    // two names bound to the same clip field, which the names alone cannot show.
    EXPECT_EQ(names.size(), 19u);
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            EXPECT_NE(fields[i].second, fields[j].second)
                << fields[i].first << " and " << fields[j].first << " share a field";
    EXPECT_STREQ(fields.front().first, "musicMenu");
    EXPECT_STREQ(fields.back().first, "switchPlayer");
}

TEST_F(SoundPoolTest, SceneClipsLoadThroughThePlayerAndAMissingOneIsReported)
{
    // The player must exist before the scene loads for the clips to be there right after the load.
    // The local variable holds it until the test ends.
    auto player = Audio::SoundPlayer::Create(true);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Sounds"));
    auto* pool = SoundPool::Instance();
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->jump);
    EXPECT_NEAR(pool->jump->Length(), 0.1, 0.01);
    ASSERT_TRUE(pool->wind);
    EXPECT_FALSE(pool->door);
    EXPECT_FALSE(pool->musicMenu) << "a clip the designer left empty";
    int reported = 0;
    // Each comparison adds 1 for a line that names the missing clip and 0 otherwise.
    for (const auto& [level, line] : log_)
        reported += line.find("Sound/missing") != std::string::npos;
    EXPECT_EQ(reported, 1) << "the missing clip is reported once";
}

TEST_F(SoundPoolTest, WithoutAPlayerNothingLoadsUntilOneExists)
{
    // Confirms that no player is left from an earlier test; with one present, the clips would load
    // at once and the later check would prove nothing.
    ASSERT_EQ(Audio::SoundPlayer::Instance(), nullptr);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Sounds"));
    auto* pool = SoundPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->jump);
    auto player = Audio::SoundPlayer::Create(true);
    // The scene was loaded without a player, so the holder tries again when this first frame
    // starts it.
    Frames(1); // start: the player is here now
    EXPECT_TRUE(pool->jump);
}

TEST_F(SoundPoolTest, LaterCopyDestroysItsOwnObjectAndClipsComeFromTheFirst)
{
    auto player = Audio::SoundPlayer::Create(true);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Sounds"));
    auto* first = SoundPool::Instance();
    auto firstJump = first->jump;
    // Being kept across loads is what lets the first holder meet the copy from the second load.
    EXPECT_TRUE(first->GetGameObject().KeptAcrossLoads());
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Sounds")); // a later scene with its own holder
    // The frame lets the copy's removal take effect before the holders are counted.
    Frames(1);
    EXPECT_EQ(SoundPool::Instance(), first);
    // The clip is compared with the one taken before the second load, so a holder that loaded its
    // clips anew would be noticed.
    EXPECT_EQ(SoundPool::Instance()->jump, firstJump);
    EXPECT_EQ(Engine::FindObjectsOfType<SoundPool>().size(), 1u);
}

} // namespace

} // namespace Brenso::Game::Manager
