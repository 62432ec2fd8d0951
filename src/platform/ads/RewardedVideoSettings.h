// The behaviour of the stand-in ad network, so a player's desktop and the tests can script it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/ads/Reward.h"

namespace Brenso::Ads {

struct RewardedVideoSettings {
    // Share of requests that get a video (0..1); the rest fail with "No fill".
    double fillRate = 1.0;
    // Time from a request to its loaded or failed event.
    std::chrono::milliseconds loadDelay{500};
    // When not empty, every request fails with this message.
    std::string failureMessage;
    Reward reward{"coins", 10.0};
    // Length of the countdown panel the player watches.
    int videoSeconds = 5;
    // Seed of the fill draw, so a run's fills can be repeated.
    std::uint64_t fillSeed = 1;
};

} // namespace Brenso::Ads
