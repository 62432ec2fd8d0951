// The developer log file: one live instance per scene, file replaced or appended on reopen.
#include <fstream>
#include <sstream>

#include "tests/platform/engine/EngineFixture.h"
#include "game/services/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Manager {

namespace {
using Engine::Log;

// Runs the log component through scene loads and direct creation, then checks three results: the
// captured engine log, the text on disk and Dbg::Instance(). SetUp writes the scenes as assets;
// loading one creates its Dbg objects, and loading the next destroys them, which closes the old
// file before the new instance opens it again. The log file lies in the fixture's "data" folder.
class DbgTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Time stamps are off for the first object so the file text can be compared exactly. The
        // second object names another file, which would show up on disk if the idle instance
        // opened it.
        WriteAsset("scenes/Two.json", R"({"objects": [
            {"name": "first", "components": [{"type": "Dbg", "fields": {"AddTimeStamp": false, "EchoToConsole": false}}]},
            {"name": "second", "components": [{"type": "Dbg", "fields": {"LogFile": "other.txt"}}]} ]})");
        WriteAsset("scenes/Append.json", R"({"objects": [
            {"name": "first", "components": [{"type": "Dbg", "fields": {"AddTimeStamp": false, "AppendFile": true}}]} ]})");
        WriteAsset("scenes/Empty.json", R"({"objects": []})");
    }
    std::string LogFileText() const
    {
        std::ifstream in(root_ / "data" / "android-log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
} // namespace

TEST_F(DbgTest, SecondInstanceLogsAndStaysIdle)
{
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Two"));
    Dbg* first = Engine::GameObject::Find("first")->GetComponent<Dbg>();
    Dbg* second = Engine::GameObject::Find("second")->GetComponent<Dbg>();
    EXPECT_EQ(Dbg::Instance(), first);
    // Opening puts the full path into LogFile; the idle instance below still has the text from the
    // scene.
    EXPECT_EQ(first->LogFile, (root_ / "data" / "android-log.txt").string());
    EXPECT_TRUE(first->HasOpenFile());
    EXPECT_FALSE(second->HasOpenFile());
    EXPECT_EQ(second->LogFile, "other.txt");
    EXPECT_EQ(CountLog(Log::Level::Error, "Multiple Dbg Singletons exist!"), 1);
    EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "android-other.txt"));

    // Cleared so that the counts below cover the destruction alone. The idle instance logs its
    // OnDestroy but has no stream to close, and it must leave the live instance registered.
    log_.clear();
    Engine::DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(CountLog(Log::Level::Info, "Dbg -> OnDestroy()"), 1);
    EXPECT_EQ(CountLog(Log::Level::Info, "OutputStream.Close()"), 0);
    EXPECT_EQ(Dbg::Instance(), first);

    first->Write("hello");
    // The file is read while the instance still holds it open, so the line is visible only if
    // Write flushes.
    EXPECT_EQ(LogFileText(), "hello\n") << "written and flushed at once";
    Engine::SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(Dbg::Instance(), nullptr);
    EXPECT_EQ(CountLog(Log::Level::Info, "OutputStream.Close()"), 1);
}

TEST_F(DbgTest, ReopeningReplacesTheFileUnlessAppending)
{
    Engine::SceneManager::LoadSceneNow("Two");
    Dbg::Instance()->Write("one");
    // Loading the same scene again makes a new instance that truncates the file, so "one" is lost.
    Engine::SceneManager::LoadSceneNow("Two");
    EXPECT_EQ(LogFileText(), "");
    Dbg::Instance()->Write("two");
    Engine::SceneManager::LoadSceneNow("Append");
    Dbg::Instance()->Write("three");
    // "two" survives because the Append scene sets AppendFile, which keeps the existing text and
    // writes after it.
    EXPECT_EQ(LogFileText(), "two\nthree\n");
}

TEST_F(DbgTest, TimeStampAndEcho)
{
    // The hour is not padded, minutes and seconds take two digits and milliseconds three: 7, 5, 3,
    // 42 becomes 7:05:03.042.
    EXPECT_EQ(Dbg::StampLine(7, 5, 3, 42, "msg"), "[7:05:03.042] msg");
    EXPECT_EQ(Dbg::StampLine(23, 59, 59, 999, "x"), "[23:59:59.999] x");
    // Created without scene fields, so the component's defaults apply: stamp and echo are both on.
    Dbg* dbg = Engine::GameObject::Create("d")->AddComponent<Dbg>();
    log_.clear();
    dbg->Write("echoed");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].second.front(), '[');
    EXPECT_NE(log_[0].second.find("] echoed"), std::string::npos);
    EXPECT_NE(LogFileText().find("] echoed\n"), std::string::npos);
}

TEST_F(DbgTest, UnopenableFileIsLoggedAndTheInstanceOnlyEchoes)
{
    // A folder cannot be opened as a file for writing, so the open fails whatever rights the test
    // runs with.
    std::filesystem::create_directories(root_ / "data" / "android-log.txt"); // a folder in the way
    Dbg* dbg = Engine::GameObject::Create("d")->AddComponent<Dbg>();
    EXPECT_EQ(CountLog(Log::Level::Error, "cannot open"), 1);
    EXPECT_EQ(Dbg::Instance(), dbg);
    EXPECT_FALSE(dbg->HasOpenFile());
    dbg->AddTimeStamp = false;
    dbg->Write("still echoed");
    EXPECT_EQ(CountLog(Log::Level::Info, "still echoed"), 1);
}

TEST(DbgTrace, DoesNothing)
{
    Dbg::Trace("anything"); // no instance, no file, no console line: must simply return
    EXPECT_EQ(Dbg::Instance(), nullptr);
}

} // namespace Brenso::Game::Manager
