// The inputs of every player for the tick being simulated, in increasing player id. A core keeps
// one and fills it anew every tick, so a tick stores its inputs without reaching the heap.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class TickInputs {
public:
    void Set(int playerId, InputFrame frame)
    {
        auto at = std::lower_bound(frames_.begin(), frames_.end(), playerId,
                                   [](const auto& entry, int id) { return entry.first < id; });
        if (at != frames_.end() && at->first == playerId)
            at->second = frame;
        else
            frames_.insert(at, {playerId, frame});
    }
    // A player without a frame pressed nothing.
    const InputFrame& Of(int playerId) const
    {
        static const InputFrame none;
        for (const auto& [id, frame] : frames_)
            if (id == playerId)
                return frame;
        return none;
    }
    const std::vector<std::pair<int, InputFrame>>& All() const { return frames_; }
    void Clear() { frames_.clear(); }

private:
    std::vector<std::pair<int, InputFrame>> frames_;
};

} // namespace Brenso::Lockstep
