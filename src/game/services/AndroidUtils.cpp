// Host activity bridge and its desktop host.
#include "game/services/AndroidUtils.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

// Forwards each static call, by method name and argument list, to whichever HostActivity is
// installed, building a desktop one when there is none. The desktop host maps two names to URLs
// from the stored settings and logs the others. A URL must pass the scheme and character check
// before it reaches the launcher, which by default starts a separate process. Callers get no
// result back: a refused URL or a failed start ends as a log line.
extern char** environ;

namespace Brenso::Game::Manager {

namespace {
std::shared_ptr<HostActivity>& Installed()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised; it holds null until a host is installed.
    static std::shared_ptr<HostActivity> activity;
    return activity;
}
} // namespace

DesktopHostActivity::DesktopHostActivity(std::string opener, Launcher launcher)
    : opener_(std::move(opener)), launcher_(std::move(launcher))
{}

bool DesktopHostActivity::IsOpenableUrl(const std::string& url)
{
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!(startsWith("https://") || startsWith("http://")))
        return false;
    // Unsigned, because a signed char would make bytes above 0x7F negative and fail the test; as
    // it stands UTF-8 bytes pass, while spaces, control characters and DEL refuse the URL.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool DesktopHostActivity::SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::vector<char*> args;
    // The pointers borrow the strings of argv, so argv must outlive the spawn call; the null added
    // after the loop marks the end of the list.
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // Reaped off the main thread: the bridge never waits for what the host does.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void DesktopHostActivity::OpenUrl(const std::string& settingKey, const char* defaultUrl)
{
    std::string url = Engine::Settings::GetString(settingKey, defaultUrl);
    if (!IsOpenableUrl(url)) {
        Engine::Log::Error("Host: the setting " + settingKey + " is not an http(s) address; nothing opened");
        return;
    }
    // The URL is an argument of its own, so characters such as & and ? need no quoting.
    if (!launcher_({opener_, url}))
        Engine::Log::Error("Host: could not start " + opener_ + " to open " + url);
}

void DesktopHostActivity::Call(const std::string& method, const std::vector<std::string>& arguments)
{
    if (method == "RateGame")
        OpenUrl(RateGameUrlKey, DefaultRateGameUrl);
    else if (method == "PrivacyGame")
        OpenUrl(PrivacyGameUrlKey, DefaultPrivacyGameUrl);
    else
        Engine::Log::Info("Host: the desktop host has no page for " + method);
}

HostActivity& AndroidUtils::CurrentActivity()
{
    // A reference to the stored pointer itself, so the assignment below installs the default host
    // for later calls too, also after a null was set.
    auto& activity = Installed();
    if (!activity)
        activity = std::make_shared<DesktopHostActivity>();
    return *activity;
}

void AndroidUtils::SetCurrentActivity(std::shared_ptr<HostActivity> activity) { Installed() = std::move(activity); }

void AndroidUtils::CallHost(const std::string& method, const std::vector<std::string>& arguments)
{
    CurrentActivity().Call(method, arguments);
}

void AndroidUtils::RateGame() { CallHost("RateGame"); }
void AndroidUtils::PrivacyGame() { CallHost("PrivacyGame"); }
void AndroidUtils::MoreGame() { CallHost("MoreGame"); }
void AndroidUtils::NoConnection() { CallHost("NoConnection"); }
void AndroidUtils::ShowVideo() { CallHost("ShowVideo"); }

void AndroidUtils::Guide(const std::string& id)
{
    Engine::Log::Info("Guide" + id);
    CallHost("Guide", {id});
}

void AndroidUtils::ExitGame() { CallHost("ExitGame"); }
void AndroidUtils::FaceNativeAdsShow() { CallHost("FaceNativeAdsShow"); }
void AndroidUtils::FaceNativeAdsHide() { CallHost("FaceNativeAdsHide"); }
void AndroidUtils::PauseGame() { CallHost("PauseGame"); }
void AndroidUtils::GameOver() { CallHost("GameOver"); }
void AndroidUtils::CompleteGame() { CallHost("CompleteGame"); }
void AndroidUtils::BannerShow() { CallHost("BannerShow"); }

void AndroidUtils::BannerHide()
{
    Engine::Log::Info("AndroidUtils:BannerHide");
    CallHost("BannerHide");
}

void AndroidUtils::GooglePlus() { CallHost("GooglePlus"); }

} // namespace Brenso::Game::Manager
