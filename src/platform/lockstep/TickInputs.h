// The inputs of every player for the tick being simulated.
#pragma once

#include <map>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class TickInputs {
public:
    void Set(int playerId, InputFrame frame) { frames_[playerId] = std::move(frame); }
    // A player without a frame pressed nothing.
    const InputFrame& Of(int playerId) const
    {
        static const InputFrame none;
        auto it = frames_.find(playerId);
        return it == frames_.end() ? none : it->second;
    }
    const std::map<int, InputFrame>& All() const { return frames_; }

private:
    std::map<int, InputFrame> frames_;
};

} // namespace Brenso::Lockstep
