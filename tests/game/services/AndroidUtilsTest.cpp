// The host bridge on desktop: the two pages open their configured URLs through an argument
// vector, unsafe stored values open nothing, and every other method says the host has no page.
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/platform/engine/EngineFixture.h"
#include "game/services/AndroidUtils.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

namespace {

using Engine::Log;

// Puts a desktop host with a recording launcher behind the static AndroidUtils calls, so a test
// sees the argument vector a page would be opened with while no program starts. The rate and
// privacy calls take their URL from the settings or a default, and hand it on only if it is a web
// address. The other calls end in a log line from the host. The spawn test at the end uses no
// fixture and starts a real process.
class AndroidUtilsTest : public Engine::Testing::EngineFixture {
protected:
    std::vector<std::vector<std::string>> launched;

    void SetUp() override
    {
        EngineFixture::SetUp();
        AndroidUtils::SetCurrentActivity(
            std::make_shared<DesktopHostActivity>("xdg-open", [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                // Tells the host that the program was started.
                return true;
            }));
    }
    void TearDown() override
    {
        // The host's launcher holds this, so the host is removed before the fixture goes.
        AndroidUtils::SetCurrentActivity(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AndroidUtilsTest, RateAndPrivacyOpenTheirUrlsAsOneArgument)
{
    AndroidUtils::RateGame();
    // A shell would act on the ";", "$(", "&" and quotes; the address must arrive unchanged as a
    // single argument. The rate URL is not set and takes its default.
    Engine::Settings::SetString(DesktopHostActivity::PrivacyGameUrlKey, "https://x.example/p?a=1;b=$(id)&c='d'");
    AndroidUtils::PrivacyGame();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", DesktopHostActivity::DefaultRateGameUrl}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "https://x.example/p?a=1;b=$(id)&c='d'"}));
}

TEST_F(AndroidUtilsTest, StoredValuesThatAreNotWebAddressesOpenNothing)
{
    // A local file, an option of the opening program, a script, an address with a space and an
    // empty value: each is refused with one error line, five in all.
    for (std::string url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a.example/ b", ""}) {
        Engine::Settings::SetString(DesktopHostActivity::RateGameUrlKey, url);
        AndroidUtils::RateGame();
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(CountLog(Log::Level::Error, "is not an http(s) address"), 5);
}

TEST_F(AndroidUtilsTest, OtherMethodsReachTheHostWhichHasNoPageForThem)
{
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* firstLine; // logged before the call, or null
    };
    // Guide takes an argument, so it is wrapped in a lambda; its own log line is "Guide" with that
    // argument directly behind it.
    std::vector<Case> cases = {
        {AndroidUtils::MoreGame, "MoreGame", nullptr},
        {AndroidUtils::NoConnection, "NoConnection", nullptr},
        {AndroidUtils::ShowVideo, "ShowVideo", nullptr},
        {[] { AndroidUtils::Guide("level-3"); }, "Guide", "Guidelevel-3"},
        {AndroidUtils::ExitGame, "ExitGame", nullptr},
        {AndroidUtils::FaceNativeAdsShow, "FaceNativeAdsShow", nullptr},
        {AndroidUtils::FaceNativeAdsHide, "FaceNativeAdsHide", nullptr},
        {AndroidUtils::PauseGame, "PauseGame", nullptr},
        {AndroidUtils::GameOver, "GameOver", nullptr},
        {AndroidUtils::CompleteGame, "CompleteGame", nullptr},
        {AndroidUtils::BannerShow, "BannerShow", nullptr},
        {AndroidUtils::BannerHide, "BannerHide", "AndroidUtils:BannerHide"},
        {AndroidUtils::GooglePlus, "GooglePlus", nullptr},
    };
    for (const auto& c : cases) {
        // Emptied for each call, so the sizes below count the lines of one method.
        log_.clear();
        c.call();
        std::string noPage = std::string("has no page for ") + c.method;
        // back() on an empty vector is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(log_.empty()) << c.method;
        EXPECT_NE(log_.back().second.find(noPage), std::string::npos) << c.method;
        if (c.firstLine) {
            // The host's line comes last either way; a method with a line of its own makes it two.
            ASSERT_EQ(log_.size(), 2u) << c.method;
            EXPECT_EQ(log_.front().second, c.firstLine);
        } else {
            EXPECT_EQ(log_.size(), 1u) << c.method;
        }
    }
    EXPECT_TRUE(launched.empty());
}

TEST(DesktopHostSpawn, StartsAProgramFromAnArgumentVectorWithoutAShell)
{
    // The process id keeps runs at the same time apart, and a shell would split the name at the
    // space and the ";".
    auto marker = std::filesystem::temp_directory_path() / ("brenso-host-spawn-" + std::to_string(::getpid()) + " ;x");
    // A file left over under this name would make the wait below succeed without the program.
    std::filesystem::remove(marker);
    ASSERT_TRUE(DesktopHostActivity::SpawnDetached({"touch", marker.string()}));
    // SpawnDetached does not wait for the program to end, so the file may appear a little later;
    // five seconds is the limit.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(marker)) << "the name with a space and ';' arrived as one argument";
    std::filesystem::remove(marker);
    // A program that cannot be found is reported to the caller as false, just like an empty
    // argument vector.
    EXPECT_FALSE(DesktopHostActivity::SpawnDetached({"brenso-no-such-program"}));
    EXPECT_FALSE(DesktopHostActivity::SpawnDetached({}));
}

} // namespace

} // namespace Brenso::Game::Manager
