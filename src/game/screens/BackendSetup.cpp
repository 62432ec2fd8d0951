/*
 * Runs the cloud dependency check and switches analytics on, keeping no state of its own. The
 * caller gets the check's outcome through a callback on the main thread; the mark that set-up was
 * done lives in the resource manager, where Initialized reads it back.
 */
#include "game/screens/BackendSetup.h"

#include <chrono>

#include "game/framework/ResourceManager.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

void BackendSetup::CheckDependencies(Engine::Component& owner, std::function<void(const Cloud::DependencyStatus&)> done)
{
    // Captured by value in the callback below, it tells whether the component still exists when
    // the answer comes; a plain reference could dangle.
    Engine::Ref<Engine::Component> alive(&owner);
    Cloud::CloudApp::DefaultInstance().CheckAndFixDependenciesAsync().ContinueOnMainThread(
        [alive, done = std::move(done)](const Cloud::Task<Cloud::DependencyStatus>& task) {
            if (!alive)
                return;
            Cloud::DependencyStatus status;
            // A failed task still reaches `done`, as a default status with the error as its
            // reason.
            if (task.IsSucceeded())
                status = task.Result();
            else
                status.reason = task.Error();
            done(status);
        });
}

void BackendSetup::InitializeAnalytics()
{
    Cloud::Analytics& analytics = Cloud::CloudApp::DefaultInstance().GetAnalytics();
    Engine::Log::Info("Enabling data collection.");
    analytics.SetAnalyticsCollectionEnabled(true);
    Engine::Log::Info("Set user properties.");
    analytics.SetUserProperty(Cloud::Analytics::UserPropertySignUpMethod, "Google");
    analytics.SetUserId(AnalyticsUserId);
    analytics.SetMinimumSessionDuration(std::chrono::seconds(10));
    analytics.SetSessionTimeoutDuration(std::chrono::minutes(30));
    // Without a resource manager nothing is marked, though analytics is on.
    if (Manager::ResourceManager* manager = Manager::ResourceManager::Instance())
        manager->backendInitialized = true;
    analytics.LogEvent(Cloud::Analytics::EventAppOpen);
}

bool BackendSetup::Initialized()
{
    const Manager::ResourceManager* manager = Manager::ResourceManager::Instance();
    return manager && manager->backendInitialized;
}

} // namespace Brenso::Game::Screens
