// A token bucket of messages per connection: a burst is allowed, a steady flood is not.
#pragma once

#include <chrono>

namespace Brenso::Server {

class MessageBudget {
public:
    MessageBudget(double perSecond, double burst);
    // Takes one message from the budget; false when it is spent.
    bool Take(std::chrono::steady_clock::time_point now);

private:
    double perSecond_;
    double burst_;
    double tokens_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace Brenso::Server
