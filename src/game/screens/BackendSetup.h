// The cloud set-up that the loading screen and the main menu share: the dependency check, whose
// result reaches the main thread while its screen lives, and the analytics block that marks the
// cloud services as set up for the run.
#pragma once

#include <functional>

#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/Component.h"

namespace Brenso::Game::Screens {

class BackendSetup {
public:
    // A fixed text: its version part is not the game's version.
    static constexpr const char* AnalyticsUserId = "cmwzrnhg_lohe_3.2.2";

    // Asks the cloud client to check and fix its dependencies; `done` runs on the main thread with
    // the result, unless `owner` is gone by then.
    static void CheckDependencies(Engine::Component& owner, std::function<void(const Cloud::DependencyStatus&)> done);

    // Analytics on with the game's user property, id and session lengths; then the resource
    // manager's backendInitialized is set and the app-open event logged.
    static void InitializeAnalytics();

    // True once the cloud services were set up in this run.
    static bool Initialized();
};

} // namespace Brenso::Game::Screens
