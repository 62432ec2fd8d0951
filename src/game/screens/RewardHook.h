// A screen's hold on the rewarded-video reward event. Hooking again while hooked keeps the one
// subscription, so a handler never counts one reward twice; unhooking is safe at any time.
#pragma once

#include <functional>

#include "platform/ads/AdEvent.h"
#include "platform/ads/Reward.h"

namespace Brenso::Game::Screens {

class RewardHook {
public:
    using Handler = std::function<void(const Ads::Reward&)>;

    RewardHook() = default;
    RewardHook(const RewardHook&) = delete;
    RewardHook& operator=(const RewardHook&) = delete;
    ~RewardHook() { Unhook(); }

    // Subscribes `handler` (delivered on the main thread) when the ads manager exists and nothing
    // is hooked yet. The manager's rewarded-video object is fetched first when it is none.
    void Hook(Handler handler);
    void Unhook();
    bool IsHooked() const { return token_ != 0; }

private:
    Ads::AdEvent<Ads::Reward>* event_ = nullptr;
    Ads::AdEvent<Ads::Reward>::Token token_ = 0;
};

} // namespace Brenso::Game::Screens
