// The entry scene's controller: loads the four shared sprite collections through the resource
// manager while a rewarded video is requested, starts the cloud services, and once loading is
// done opens the main menu with a circle opening. The scene also carries the services kept for
// the whole run, which register themselves when it wakes.
#pragma once

#include <string>
#include <vector>

#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/Component.h"

namespace Brenso::Game::Screens {

class LoadingInitialize : public Engine::Component {
public:
    static constexpr const char* SceneName = "Loading";
    static constexpr const char* NextScene = "NewMain";
    static constexpr int FrameRate = 60;
    static constexpr float DelayPerCollection = 1.0f;
    static constexpr float DelayAfterAdRequest = 0.5f;
    static constexpr float AdTimeout = 5.0f;

    Cloud::DependencyStatus dependencyStatus;

    // The scene opened once loading is done: NextScene unless a test entry names another one
    // (a scene nothing in the game leads to). An empty name restores NextScene.
    static void OpenAfterLoading(const std::string& sceneName);
    static const std::string& SceneAfterLoading();

    // The collections in loading order.
    static const std::vector<std::string>& Collections();

    void Start() override;
    // The kept resource manager outlives the loading scene: the callbacks on this screen go with it.
    void OnDestroy() override;

    void InitializeBackend();
    void FinishJob();
    void FinishTransitionJob() {}
    // The loading job's wait for a video therefore always runs to its time-out.
    void CheckingAdsJob() {}
    void InitAdsJob();
};

} // namespace Brenso::Game::Screens
