// The reward a watched video grants: a type name and an amount as the network reports it
// (possibly fractional; the game rounds).
#pragma once

#include <string>

namespace Brenso::Ads {

struct Reward {
    std::string type;
    double amount = 0;
};

} // namespace Brenso::Ads
