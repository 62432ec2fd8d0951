// Process-wide ads service.
#include "platform/ads/AdsService.h"

namespace Brenso::Ads {

AdsService& AdsService::Instance()
{
    // Built on the first call, which also starts the callback thread owned by the rewarded video.
    static AdsService service;
    return service;
}

void AdsService::Initialize(const std::string& appId)
{
    std::lock_guard lock(mutex_);
    appId_ = appId;
    // Updated together with the id under one lock; a later call with an empty id makes requests
    // fail again.
    rewardedVideo_.SetInitialized(!appId.empty());
}

bool AdsService::IsInitialized() const
{
    std::lock_guard lock(mutex_);
    return !appId_.empty();
}

std::string AdsService::AppId() const
{
    std::lock_guard lock(mutex_);
    return appId_;
}

} // namespace Brenso::Ads
