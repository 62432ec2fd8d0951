/*
 * Subscribes a handler to the rewarded-video event and keeps the event and its token, so Unhook
 * can end the subscription without asking the ads manager again.
 */
#include "game/screens/RewardHook.h"

#include "game/services/AdsManager.h"

namespace Brenso::Game::Screens {

void RewardHook::Hook(Handler handler)
{
    Manager::AdsManager* ads = Manager::AdsManager::Instance();
    // Without an ads manager nothing is hooked and IsHooked stays false, so a later call can still
    // succeed.
    if (!ads || IsHooked())
        return;
    if (!ads->rewardBasedVideo)
        ads->rewardBasedVideo = &Manager::AdsManager::ServiceVideo();
    event_ = &ads->rewardBasedVideo->OnAdRewarded;
    token_ = event_->Subscribe(std::move(handler), Manager::AdsManager::MainThread());
}

void RewardHook::Unhook()
{
    if (event_ && token_)
        event_->Unsubscribe(token_);
    event_ = nullptr;
    token_ = 0;
}

} // namespace Brenso::Game::Screens
