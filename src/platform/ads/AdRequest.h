// What a video request carries besides the ad unit: the test devices it is made for.
#pragma once

#include <string>
#include <vector>

namespace Brenso::Ads {

struct AdRequest {
    std::vector<std::string> testDevices;

    AdRequest& AddTestDevice(std::string id)
    {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

} // namespace Brenso::Ads
