// The bridge to the host activity's own methods, called by name without waiting for a result.
// On desktop the host is DesktopHostActivity: "RateGame" and "PrivacyGame" open the store and
// privacy pages (URLs from the stored settings) in the desktop's browser; the other methods have
// no page here and only say so on the console.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenso::Game::Manager {

// The host activity as the bridge sees it.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void Call(const std::string& method, const std::vector<std::string>& arguments) = 0;
};

class DesktopHostActivity : public HostActivity {
public:
    static constexpr const char* RateGameUrlKey = "HOST_RATE_GAME_URL";
    static constexpr const char* PrivacyGameUrlKey = "HOST_PRIVACY_GAME_URL";
    static constexpr const char* DefaultRateGameUrl = "https://brenso.example/store/rate";
    static constexpr const char* DefaultPrivacyGameUrl = "https://brenso.example/privacy";

    // Starts a program from an argument vector (argv[0] is looked up on PATH); no shell is
    // involved. False when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // `opener` is the desktop's URL opener program.
    explicit DesktopHostActivity(std::string opener = "xdg-open", Launcher launcher = SpawnDetached);

    void Call(const std::string& method, const std::vector<std::string>& arguments) override;

    // Only http and https URLs are opened, so a stored value cannot make the opener run a local
    // file or read an option.
    static bool IsOpenableUrl(const std::string& url);
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    void OpenUrl(const std::string& settingKey, const char* defaultUrl);

    std::string opener_;
    Launcher launcher_;
};

class AndroidUtils {
public:
    static void RateGame();
    static void PrivacyGame();
    static void MoreGame();
    static void NoConnection();
    static void ShowVideo();
    static void Guide(const std::string& id);
    static void ExitGame();
    static void FaceNativeAdsShow();
    static void FaceNativeAdsHide();
    static void PauseGame();
    static void GameOver();
    static void CompleteGame();
    static void BannerShow();
    static void BannerHide();
    static void GooglePlus();

    // The host in use; a DesktopHostActivity unless one was installed. Null restores it.
    static HostActivity& CurrentActivity();
    static void SetCurrentActivity(std::shared_ptr<HostActivity> activity);

private:
    static void CallHost(const std::string& method, const std::vector<std::string>& arguments = {});
};

} // namespace Brenso::Game::Manager
