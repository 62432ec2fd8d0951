/*
 * Starts two independent jobs: the resource manager's loading routine, which leads to FinishJob,
 * and the check of the cloud services, which ends in InitializeBackend or an error line. FinishJob
 * opens the next scene without looking at the result of that check. The scene's name is static, so
 * it can be chosen before this component exists.
 */
#include "game/screens/LoadingInitialize.h"

#include <memory>

#include "game/framework/CircleOpeningTransition.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "game/screens/BackendSetup.h"
#include "game/services/AdsManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(LoadingInitialize)

namespace {
// Starts as NextScene on first use and then keeps the last name set; OpenAfterLoading("") puts
// "NewMain" back.
std::string& AfterLoading()
{
    static std::string name = LoadingInitialize::NextScene;
    return name;
}
} // namespace

void LoadingInitialize::OpenAfterLoading(const std::string& sceneName)
{
    AfterLoading() = sceneName.empty() ? std::string(NextScene) : sceneName;
}

const std::string& LoadingInitialize::SceneAfterLoading() { return AfterLoading(); }

const std::vector<std::string>& LoadingInitialize::Collections()
{
    static const std::vector<std::string> keys = {"MainCollection", "GameCollection", "FontCollection",
                                                  "BackgroundCollection"};
    return keys;
}

void LoadingInitialize::Start()
{
    // The window is made without vertical sync; the frame rate is capped here.
    Engine::Time::SetTargetFrameRate(FrameRate);
    Manager::ResourceManager* manager = Manager::ResourceManager::Instance();
    if (!manager) {
        Engine::Log::Error("LoadingInitialize: the entry scene has no ResourceManager");
        return;
    }
    // Clearing comes before the new callbacks are set, and both before the routine starts, so the
    // job finds this screen's own.
    manager->ClearAllEvent();
    manager->loadedFinish = [this] { FinishJob(); };
    manager->checkingAds = [this] { CheckingAdsJob(); };
    StartRoutine(manager->LoadingJobWithAds(
        Collections(), DelayPerCollection, [this] { InitAdsJob(); }, DelayAfterAdRequest, AdTimeout));

    // With the services already set up in this run, a further visit to this scene loads again but
    // skips the check.
    if (manager->backendInitialized)
        return;
    BackendSetup::CheckDependencies(*this, [this](const Cloud::DependencyStatus& status) {
        dependencyStatus = status;
        if (status.IsAvailable())
            InitializeBackend();
        else
            Engine::Log::Error("Could not resolve all dependencies: " + status.Text());
    });
}

void LoadingInitialize::OnDestroy()
{
    if (Manager::ResourceManager* manager = Manager::ResourceManager::Instance()) {
        manager->loadedFinish = nullptr;
        manager->checkingAds = nullptr;
    }
}

void LoadingInitialize::InitializeBackend() { BackendSetup::InitializeAnalytics(); }

void LoadingInitialize::InitAdsJob()
{
    if (Manager::AdsManager* ads = Manager::AdsManager::Instance())
        ads->RequestRewardBasedVideo();
}

void LoadingInitialize::FinishJob()
{
    auto circle = std::make_shared<Transition::CircleOpeningTransition>();
    // Read only now, so a name set while loading still counts.
    circle->nextScene = SceneAfterLoading();
    circle->duration = 1.0f;
    circle->smoothstep = 0.5f;
    circle->opening = true;
    Transition::Veilmaster* director = Transition::Veilmaster::instance();
    // An empty function replaces any handler the shared director still holds from an earlier
    // transition.
    director->onTransitionComplete = [] {};
    director->transitionWithDelegate(circle);
}

} // namespace Brenso::Game::Screens
