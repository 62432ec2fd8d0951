// The players' inputs that arrived for ticks not simulated yet: tick -> player -> keys. A core
// stores a few ticks ahead and takes one tick each step, so the entries live in one sorted vector
// whose storage is reused: a tick stores and takes its inputs without reaching the heap.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class PendingInputs {
public:
    bool Has(int tick, int playerId) const
    {
        const auto at = Find(tick, playerId);
        return at != entries_.end() && at->tick == tick && at->playerId == playerId;
    }
    // Replaces a frame already stored for the tick and player.
    void Set(int tick, int playerId, const InputFrame& frame) { Store(tick, playerId, frame, true); }
    // Keeps a frame already stored for the tick and player.
    void Add(int tick, int playerId, const InputFrame& frame) { Store(tick, playerId, frame, false); }
    // Calls fn(playerId, frame) for each frame of the tick, in increasing player id, and forgets them.
    template <class Fn> void Take(int tick, Fn&& fn)
    {
        const auto first = std::lower_bound(entries_.begin(), entries_.end(),
                                            Entry{tick, std::numeric_limits<int>::min(), {}}, Before);
        auto last = first;
        for (; last != entries_.end() && last->tick == tick; ++last)
            fn(last->playerId, last->frame);
        entries_.erase(first, last);
    }
    void ForgetPlayer(int playerId)
    {
        std::erase_if(entries_, [playerId](const Entry& e) { return e.playerId == playerId; });
    }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        int tick;
        int playerId;
        InputFrame frame;
    };
    std::vector<Entry>::const_iterator Find(int tick, int playerId) const
    {
        return std::lower_bound(entries_.begin(), entries_.end(), Entry{tick, playerId, {}}, Before);
    }
    void Store(int tick, int playerId, const InputFrame& frame, bool replace)
    {
        const auto at = entries_.begin() + (Find(tick, playerId) - entries_.cbegin());
        if (at == entries_.end() || at->tick != tick || at->playerId != playerId)
            entries_.insert(at, Entry{tick, playerId, frame});
        else if (replace)
            at->frame = frame;
    }
    static bool Before(const Entry& a, const Entry& b)
    {
        return a.tick != b.tick ? a.tick < b.tick : a.playerId < b.playerId;
    }

    std::vector<Entry> entries_;
};

} // namespace Brenso::Lockstep
