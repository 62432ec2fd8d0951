// Token bucket refill and take.
#include "server/core/MessageBudget.h"

#include <algorithm>

namespace Brenso::Server {

// Starts full and refills by elapsed time up to the burst: at 20 a second, 50 ms adds one token. A
// refused take costs nothing, and a clock reading before the last adds nothing.
MessageBudget::MessageBudget(double perSecond, double burst)
    : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(std::chrono::steady_clock::now())
{}

bool MessageBudget::Take(std::chrono::steady_clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    tokens_ = std::min(burst_, tokens_ + std::max(0.0, seconds) * perSecond_);
    if (tokens_ < 1.0)
        return false;
    tokens_ -= 1.0;
    return true;
}

} // namespace Brenso::Server
