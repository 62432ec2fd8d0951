// The ads service of the process: initialised once with the application id, it owns the
// rewarded-video object.
#pragma once

#include <mutex>
#include <string>

#include "platform/ads/RewardedVideo.h"

namespace Brenso::Ads {

class AdsService {
public:
    static AdsService& Instance();

    // An empty id leaves the service uninitialised (requests then fail).
    void Initialize(const std::string& appId);
    bool IsInitialized() const;
    std::string AppId() const;
    RewardedVideo& GetRewardedVideo() { return rewardedVideo_; }

private:
    mutable std::mutex mutex_;
    std::string appId_;
    RewardedVideo rewardedVideo_;
};

} // namespace Brenso::Ads
