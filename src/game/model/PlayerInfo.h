// PlayerInfo: one record of the revive queue: whose character died, where and when it comes back.
#pragma once

#include "platform/fixed/FixedQuaternion.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/lockstep/LockstepPlayerInfo.h"

namespace Brenso::Game::Model {

struct PlayerInfo {
    Lockstep::LockstepPlayerInfo playerInfo;
    bool isFire = false;
    int refTick = 0;   // the value of Ticks at which the character comes back
    int timeCount = 0; // ticks counted so far, 0 to 90
    FixedVector3 position;
    FixedQuaternion rotation;
    bool isStartCount = false;
};

} // namespace Brenso::Game::Model
