// Stored settings: values survive a restart, a damaged file never crashes nor costs later writes.
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Settings.h"

namespace Brenso::Engine {

namespace {
class SettingsTest : public Testing::EngineFixture {
protected:
    // Opens the same folder again, so the values read afterwards have to come from the disk.
    void Restart() { Settings::Open(root_ / "data"); }
    // The stream is a temporary, closed at the end of the statement, so the content is written out
    // before a following Restart reads it.
    void WriteFile(const std::string& content) { std::ofstream(root_ / "data" / "settings.json") << content; }
};
} // namespace

TEST_F(SettingsTest, ValuesOfEveryKindSurviveARestart)
{
    EXPECT_TRUE(Settings::SetInt("BREAKED_LEVEL_KEY", 20));
    EXPECT_TRUE(Settings::SetFloat("volume", 0.7f));
    // Quotes need escaping in JSON, and the last character takes two bytes in UTF-8; both must
    // come back unchanged.
    EXPECT_TRUE(Settings::SetString("USER_ALIAS", "Player \"42\" \xC3\xA9"));
    Restart();
    EXPECT_EQ(Settings::GetInt("BREAKED_LEVEL_KEY"), 20);
    // Exact equality on purpose: the stored text needs enough digits to give back the same float.
    EXPECT_EQ(Settings::GetFloat("volume"), 0.7f);
    EXPECT_EQ(Settings::GetString("USER_ALIAS"), "Player \"42\" \xC3\xA9");
    EXPECT_EQ(Settings::GetInt("absent", 7), 7);
    // The key exists, but as an int. Asked for as a string it counts as absent and gives the
    // default, not a converted number.
    EXPECT_EQ(Settings::GetString("BREAKED_LEVEL_KEY", "other kind"), "other kind");
    EXPECT_TRUE(Settings::HasKey("volume"));
    EXPECT_TRUE(Settings::DeleteKey("volume"));
    Restart();
    EXPECT_FALSE(Settings::HasKey("volume"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "settings.json.tmp"));
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsOneLineAndIsKeptAside)
{
    // Besides broken syntax and wrong shapes, 4294967297 is 2^32 + 1 and would wrap to 1 in 32
    // bits, and 1e300 fits a double but no float. The brackets nest 100000 deep, which could
    // exhaust the stack of a recursive parser.
    const std::string damaged[] = {
        "{\"int\": {\"a\": 1",
        "[1, 2]",
        "{\"int\": {\"a\": \"text\"}}",
        "\x00\xff garbage",
        // Values no int or float holds are damage too, never a silently wrapped number.
        "{\"int\": {\"a\": 4294967297}}",
        "{\"int\": {\"a\": 18446744073709551615}}",
        "{\"float\": {\"a\": 1e300}}",
        "{\"float\": {\"a\": 1e400}}",
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"string\": {\"a\": \"" + std::string(2 << 20, 'x') + "\"}}",
    };
    for (const std::string& content : damaged) {
        WriteFile(content);
        log_.clear();
        Restart();
        // Keeps failure messages short, as some of these contents run to many thousands of
        // characters.
        const std::string shown = content.substr(0, 60);
        EXPECT_EQ(Settings::GetInt("a", 5), 5) << shown;
        EXPECT_EQ(CountLog(Log::Level::Warning, "Stored settings unreadable"), 1) << shown;
        EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "settings.json.bad")) << shown;
        // A write after the damage must work and survive a restart.
        EXPECT_TRUE(Settings::SetInt("a", 9));
        Restart();
        EXPECT_EQ(Settings::GetInt("a"), 9) << shown;
        std::filesystem::remove(root_ / "data" / "settings.json");
    }
}

TEST_F(SettingsTest, TemporaryFileOfAnInterruptedWriteIsRemovedAtStart)
{
    EXPECT_TRUE(Settings::SetInt("a", 3));
    // Looks like a write cut off halfway. Its value differs from the stored one, so the checks can
    // tell which file was read.
    std::ofstream(root_ / "data" / "settings.json.tmp") << "{\"int\": {\"a\": 4";
    Restart();
    EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "settings.json.tmp"));
    EXPECT_EQ(Settings::GetInt("a"), 3) << "the last completed write stands";
    EXPECT_EQ(CountLog(Log::Level::Warning, "Stored settings unreadable"), 0);
}

TEST_F(SettingsTest, FailedWriteReportsFalseAndKeepsTheValueForTheNextWrite)
{
    // A plain file takes the folder's name, so nothing can be stored beneath it.
    const auto folder = root_ / "blocked";
    std::ofstream(folder) << "a file where the folder should be";
    Settings::Open(folder);
    EXPECT_FALSE(Settings::SetInt("gold", 30));
    EXPECT_EQ(Settings::GetInt("gold"), 30);
    EXPECT_GE(CountLog(Log::Level::Warning, "Cannot write stored settings"), 1);
    std::filesystem::remove(folder);
    // Writing another key stores the whole set, including the gold that failed earlier; reopening
    // then proves that it reached the disk.
    EXPECT_TRUE(Settings::SetInt("other", 1));
    Settings::Open(folder);
    EXPECT_EQ(Settings::GetInt("gold"), 30);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsSilently)
{
    EXPECT_EQ(Settings::GetInt("ON_MUSIC_KEY", 1), 1);
    // A file that does not exist yet is the normal first start, not damage, so not even a warning
    // is due.
    EXPECT_TRUE(log_.empty());
}

} // namespace Brenso::Engine
