// Settings of a match: the tick length and the input delay. A level scene may supply a custom
// configuration; screens that start a match clear it (and switch replays off) so every match of
// the game runs on the defaults.
#pragma once

#include <optional>

#include "platform/fixed/FixedNumber.h"

namespace Brenso::Lockstep {

enum class ReplayMode { NO_REPLAY = 0, RECORD_REPLAY = 1, LOAD_REPLAY = 2 };

struct LockstepConfig {
    static constexpr int MinSyncWindow = 2;
    static constexpr int MaxSyncWindow = 9;

    // 30 ticks a second: the single-precision 1/30 converted.
    FixedNumber deltaTime = FixedNumber::FromFloat(1.0f / 30.0f);
    // Input gathered in tick T is simulated in tick T + syncWindow. Kept below 10 because action
    // codes are scheduled 10 ticks ahead.
    int syncWindow = 3;

    // The same values with syncWindow clamped to its range and a positive tick length.
    LockstepConfig Sanitized() const;

    // The custom configuration when one is set, else the defaults.
    static LockstepConfig Current();
    static void SetCustom(const LockstepConfig& config);
    static void ClearCustom();
    static bool HasCustom();

    // Only NO_REPLAY plays a match; the other modes are accepted and played live with a warning.
    static ReplayMode Replay();
    static void SetReplay(ReplayMode mode);
};

} // namespace Brenso::Lockstep
