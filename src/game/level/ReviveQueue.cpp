/*
 * Turns deaths into queued revive records and counts them down one at a time. SaveStateToRevive
 * appends a record with its due tick; Step, meant to run once per tick, advances the front record
 * and hands it out when that tick comes.
 */
#include "game/level/ReviveQueue.h"

#include <algorithm>

namespace Brenso::Game::Level {

bool ReviveQueue::SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire, int& lives, int ticks,
                                    const FixedVector3& revivePosition)
{
    // From 1 life the count falls to 0 and the character still revives; from 0 it falls to -1 and
    // nothing is queued.
    lives = std::clamp(lives - 1, -1, TOTAL_LIVE_IN_LEVEL);
    if (lives < 0)
        return false;
    Model::PlayerInfo record;
    record.timeCount = 0;
    record.isStartCount = true;
    record.playerInfo = player;
    record.isFire = isFire;
    // A death at tick 100 with an empty queue is due at 190; one that follows while that record
    // waits is due at 280.
    record.refTick =
        queue_.empty() ? ticks + INTERVAL_TICK_TO_REVIVE : queue_.front().refTick + INTERVAL_TICK_TO_REVIVE;
    record.position = revivePosition;
    record.rotation = FixedQuaternion::Identity();
    queue_.push_back(record);
    return true;
}

std::optional<ReviveQueue::Countdown> ReviveQueue::Step(int ticks, std::optional<Model::PlayerInfo>& due)
{
    due.reset();
    if (queue_.empty() || !queue_.front().isStartCount)
        return std::nullopt;
    Model::PlayerInfo& head = queue_.front();
    head.timeCount = std::clamp(head.timeCount + 1, 0, INTERVAL_TICK_TO_REVIVE);
    // Integer division makes the text step down: timeCount 1 to 29 shows 3, 30 shows 2, 60 shows 1
    // and 90 shows 0.
    Countdown countdown{head.playerInfo, TIME_TO_REVIVE - (TIME_TO_REVIVE * head.timeCount) / INTERVAL_TICK_TO_REVIVE};
    // The match is exact, so Step must see every tick; a skipped due tick would leave the record
    // at the front.
    if (head.refTick == ticks) {
        head.isStartCount = false;
        due = head;
        queue_.pop_front();
    }
    return countdown;
}

} // namespace Brenso::Game::Level
