// The game from its entry scene to the main menu: the loading time, the cloud set-up and its
// failure, the remote version check, the player's record read or made, and the alias.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/BackendSetup.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/MainInitialization.h"
#include "game/services/AndroidUtils.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/UUID.h"
#include "game/services/User.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Screens {
namespace {

using Manager::GameConfig;

// Runs the game from its loading scene into the menu against a cloud instance and checks what the
// menu shows, stores and logs. Settings, the default CloudApp and the files in the data folder are
// what the game reads at start, so a test puts them in place before it calls StartGameToMenu or
// MenuWithRecord. Cloud work finishes later than the call that starts it, so results are awaited
// with FramesUntil rather than read at once. Tests with several cases restart the fixture for each
// one.
class LoadingAndMenuTest : public Testing::FrontDoorFixture {
protected:
    // The key of this device's record, and the value the menu is expected to store under UUID_KEY.
    static std::string DeviceUser() { return Manager::UUID::generateDeviceUniqueIdentifier(false); }

    // Runs frames until the write reports back, so the record is in place before the caller starts
    // the menu.
    static void StoreRecord(const Manager::User& user)
    {
        bool done = false;
        Manager::Funcs::writeNewUser(user, [&done](bool stored) {
            EXPECT_TRUE(stored);
            done = true;
        });
        ASSERT_TRUE(FramesUntil([&] { return done; }, 5.0f));
    }

    // Waits on the task itself, for up to five seconds, without running frames. A read that fails
    // gives a default snapshot.
    static Cloud::DataSnapshot ReadRecord(const std::string& userId)
    {
        auto task = Cloud::CloudApp::DefaultInstance()
                        .Database()
                        .GetReference(Manager::Funcs::UsersPath)
                        .Child(userId)
                        .GetValueAsync();
        EXPECT_TRUE(task.Wait(std::chrono::seconds(5)));
        return task.IsSucceeded() ? task.Result() : Cloud::DataSnapshot();
    }

    // The menu once its record read has completed; null (with a failure) when it never came.
    MainInitialization* MenuWithRecord()
    {
        EXPECT_TRUE(StartGameToMenu());
        MainInitialization* menu = MainInitialization::Instance();
        // The menu can exist before its user does: user stays empty until the record has been read
        // or made.
        if (!menu || !FramesUntil([menu] { return menu->user.has_value(); }, 5.0f)) {
            ADD_FAILURE() << "no menu with its record";
            return nullptr;
        }
        return menu;
    }
};

TEST_F(LoadingAndMenuTest, LoadingLastsTheAdTimeOutWithOrWithoutTheAdsManager)
{
    for (const bool withAds : {true, false}) {
        SCOPED_TRACE(withAds ? "with the ads manager" : "without it");
        // The framework has already run SetUp, so each case tears that down and starts afresh; the
        // last SetUp is left for the framework to undo.
        TearDown();
        SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Loading"));
        // Removed before any frame runs, so the loading screen has to keep its time without the
        // manager.
        if (!withAds)
            Engine::DestroyImmediate(Engine::GameObject::Find("AdsManager"));
        const float began = Engine::Time::TimeSinceStart();
        ASSERT_TRUE(FramesUntil([] { return Engine::SceneManager::ActiveSceneName() == "NewMain"; }, 15.0f));
        EXPECT_GE(Engine::Time::TimeSinceStart() - began, 5.0f) << "the menu opened before the ad wait ran out";
        // The scene becomes active before its opening has finished, so being shown is awaited
        // separately.
        EXPECT_TRUE(FramesUntil([] { return SceneShown("NewMain"); }, 3.0f)) << "the opening never ended";
    }
}

TEST_F(LoadingAndMenuTest, FirstStartWritesARecordWithOneHundredGoldAndShowsIt)
{
    MainInitialization* menu = MenuWithRecord();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->user->gold, 100);
    EXPECT_EQ(menu->txtGold->text, "100");
    EXPECT_TRUE(BackendSetup::Initialized());
    // The menu can show the new user before the write has reached the database, so the record is
    // polled for.
    ASSERT_TRUE(FramesUntil([&] { return ReadRecord(DeviceUser()).Exists(); }, 5.0f)) << "no record written";
    EXPECT_EQ(Manager::User::FromRecord(DeviceUser(), ReadRecord(DeviceUser())).gold, 100);
    EXPECT_EQ(Engine::Settings::GetString(GameConfig::UUID_KEY), DeviceUser());
}

TEST_F(LoadingAndMenuTest, RecordReadKeepsTheHigherProgressOnTheDeviceAndInTheRecord)
{
    struct Case {
        int stored, recorded, expected;
    };
    // Device ahead, record ahead, and both equal; in each case the higher number must win.
    for (const Case c : {Case{5, 2, 5}, Case{2, 7, 7}, Case{3, 3, 3}}) {
        SCOPED_TRACE("device " + std::to_string(c.stored) + ", record " + std::to_string(c.recorded));
        TearDown();
        SetUp();
        Manager::User record(DeviceUser());
        record.breakingLevelId = c.recorded;
        // Differs from the 100 gold of a new record, so the label shows whether the stored record
        // was read or a new one made in its place.
        record.gold = 250;
        StoreRecord(record);
        // Set after the fixture restart and before the menu opens, since the menu compares it with
        // the record when that arrives.
        Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, c.stored);

        MainInitialization* menu = MenuWithRecord();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Engine::Settings::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), c.expected);
        EXPECT_EQ(menu->user->breakingLevelId, c.expected);
        EXPECT_EQ(menu->txtGold->text, "250");
        // With device 5 and record 2 the menu must write 5 back, which takes time. In the other
        // two cases the record already holds the expected number.
        EXPECT_TRUE(FramesUntil(
            [&] {
                return Manager::User::FromRecord(DeviceUser(), ReadRecord(DeviceUser())).breakingLevelId == c.expected;
            },
            5.0f))
            << "the record was not brought up to the device's progress";
    }
}

TEST_F(LoadingAndMenuTest, MissingCloudDependencyStillReachesTheMenuWithAnalyticsOff)
{
    // A data folder below a plain file can never be made.
    const auto blocker = data_ / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is there before the
    // cloud tries to use the path.
    std::ofstream(blocker) << "x";
    Cloud::CloudOptions options = Cloud::EngineCloudOptions();
    options.dataFolder = blocker / "cloud";
    // Replaced before the game starts, so that the set-up meets the unusable folder.
    Cloud::CloudApp::SetDefaultInstance(std::make_unique<Cloud::CloudApp>(options));

    ASSERT_TRUE(StartGameToMenu());
    // Nothing marks the point where a record would have been read, so sixty frames pass before its
    // absence is checked.
    Frames(60);
    EXPECT_FALSE(BackendSetup::Initialized());
    EXPECT_FALSE(MainInitialization::Instance()->user.has_value()) << "the record is read only with the cloud up";
    EXPECT_TRUE(Logged("Could not resolve all dependencies"));
    EXPECT_FALSE(Logged("Enabling data collection."));
}

// Records the host methods the screens call instead of opening pages.
class RecordingHost : public Manager::HostActivity {
public:
    // Method names in call order; the arguments are dropped.
    std::vector<std::string> calls;
    void Call(const std::string& method, const std::vector<std::string>&) override { calls.push_back(method); }
};

TEST_F(LoadingAndMenuTest, RemoteVersionAboveTheGamesOpensTheUpdateNoticeWhoseOkOpensTheStore)
{
    // The two values sit on either side of the limit: 101 must leave the dialog closed and 102
    // must open it.
    for (const int version : {101, 102}) {
        SCOPED_TRACE("current_version " + std::to_string(version));
        TearDown();
        SetUp();
        auto host = std::make_shared<RecordingHost>();
        Manager::AndroidUtils::SetCurrentActivity(host);
        // Written after SetUp and before the menu starts, so the version check finds it. For 102
        // the file holds {"current_version": 102}.
        std::ofstream(data_ / Cloud::RemoteConfigOptions::ValuesFileName) << "{\"current_version\": " << version << "}";

        ASSERT_NE(MenuWithRecord(), nullptr);
        // For 101 the expected result is no dialog, which would also hold before the check had
        // run. Waiting for its log line rules that out.
        ASSERT_TRUE(FramesUntil([this] { return Logged("current_version: "); }, 5.0f));
        Frames(2);
        CommonDialog* dialog = CommonDialog::Instance();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsShown(), version == 102);
        if (version == 102) {
            EXPECT_EQ(dialog->typeDialog, TypeDialog::Notification);
            dialog->OnOkClick();
            // Compares the whole list, so a second call or any other host method fails too.
            EXPECT_EQ(host->calls, std::vector<std::string>{"RateGame"});
            // The dialog is shared, so an action left behind could run again on the OK of a later
            // message.
            EXPECT_FALSE(dialog->OnOkAction) << "the notice's action stays armed";
        }
        // The activity is set through a static call and would otherwise still point at this pass's
        // recorder.
        Manager::AndroidUtils::SetCurrentActivity(nullptr);
    }
}

TEST_F(LoadingAndMenuTest, AliasIsMadeOnceASecondAfterTheMenuOpensAndAnEarlyClickKeepsTheStoredOne)
{
    ASSERT_TRUE(StartGameToMenu());
    // The first visit may already have stored an alias; deleting it makes the reloaded menu behave
    // as on a first start.
    Engine::Settings::DeleteKey(GameConfig::USER_ALIAS);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewMain"));
    // Fifteen frames stop short of the second and forty more go past it, so both counts depend on
    // the fixture's frame step.
    Frames(15);
    EXPECT_TRUE(Engine::Settings::GetString(GameConfig::USER_ALIAS).empty()) << "made before the second passed";
    Frames(40);
    const std::string alias = Engine::Settings::GetString(GameConfig::USER_ALIAS);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    ASSERT_EQ(alias.rfind("Player", 0), 0u) << alias;
    // Skips the six letters of the prefix: "Player42" gives 42.
    const int number = std::stoi(alias.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9999);
    EXPECT_EQ(MainInitialization::Instance()->txtUserAlias->Text(), alias);

    // Back to the menu with an alias stored: a click before the field is filled keeps it.
    Engine::Settings::SetString(GameConfig::USER_ALIAS, "Ann");
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewMain"));
    // Short enough that the alias field has not been filled yet; a click that saved the field as
    // it stood would lose "Ann".
    Frames(2);
    MainInitialization::Instance()->OnSingleplayerClick();
    EXPECT_EQ(Engine::Settings::GetString(GameConfig::USER_ALIAS), "Ann");
    EXPECT_EQ(MainInitialization::Instance()->txtUserAlias->Text(), "Ann");
}

TEST_F(LoadingAndMenuTest, AppOpenIsLoggedAgainAtEachEntryToTheMenu)
{
    ASSERT_NE(MenuWithRecord(), nullptr);
    // Counts the events recorded so far, each comparison adding 0 or 1.
    const auto opens = [] {
        int n = 0;
        for (const auto& event : Cloud::CloudApp::DefaultInstance().GetAnalytics().RecordedEvents())
            n += event.name == Cloud::Analytics::EventAppOpen;
        return n;
    };
    // The analytics store takes its events on a thread of its own.
    ASSERT_TRUE(FramesUntil([&] { return opens() >= 2; }, 5.0f)) << "the loading screen and the menu log one each";
    // Taken after both early events have arrived; one still on its way would be mistaken for the
    // event of the new entry.
    const int before = opens();
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewMain"));
    EXPECT_TRUE(FramesUntil([&] { return opens() == before + 1; }, 5.0f));
    // The wait above ends at the first new event, so a few more frames give a duplicate the chance
    // to show up.
    Frames(5);
    EXPECT_EQ(opens(), before + 1);
}

} // namespace
} // namespace Brenso::Game::Screens
