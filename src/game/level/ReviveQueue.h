// ReviveQueue: lives and the revive queue of a match. A death takes a life (the count is then held
// in -1..3); with lives left the character comes back at its revive position 90 ticks after its
// death, or 90 ticks after the revive of a character already waiting; -1 lives loses the match.
#pragma once

#include <deque>
#include <optional>

#include "game/model/PlayerInfo.h"

namespace Brenso::Game::Level {

class ReviveQueue {
public:
    static constexpr int INTERVAL_TICK_TO_REVIVE = 90;
    static constexpr int TIME_TO_REVIVE = 3;
    static constexpr int TOTAL_LIVE_IN_LEVEL = 3;

    // A death at Ticks = ticks; lives is the dead character's count, updated here. Returns false
    // when the count fell to -1 (the match is lost; nothing is queued).
    bool SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire, int& lives, int ticks,
                           const FixedVector3& revivePosition);

    struct Countdown {
        Lockstep::LockstepPlayerInfo player;
        int seconds; // the countdown text: 3 - 3 * timeCount / 90
    };
    // One tick of the head record: returns the countdown to show, and in due the record to
    // revive now (removed from the queue).
    std::optional<Countdown> Step(int ticks, std::optional<Model::PlayerInfo>& due);

    const std::deque<Model::PlayerInfo>& Records() const { return queue_; }
    void Clear() { queue_.clear(); }

private:
    std::deque<Model::PlayerInfo> queue_;
};

} // namespace Brenso::Game::Level
