// Match settings and the custom-configuration / replay switches.
#include "platform/lockstep/LockstepConfig.h"

#include <algorithm>

namespace Brenso::Lockstep {

namespace {
// Holds one custom configuration and one replay mode for the whole process, in function-local
// statics built on first use. The custom values are stored as given and corrected only when
// Current reads them, so what Current returns is within range.
std::optional<LockstepConfig>& Custom()
{
    static std::optional<LockstepConfig> custom;
    return custom;
}
ReplayMode& ReplaySetting()
{
    static ReplayMode mode = ReplayMode::NO_REPLAY;
    return mode;
}
} // namespace

LockstepConfig LockstepConfig::Sanitized() const
{
    LockstepConfig out = *this;
    // A window of 12 becomes 9 and one of 0 becomes 2.
    out.syncWindow = std::clamp(syncWindow, MinSyncWindow, MaxSyncWindow);
    if (out.deltaTime <= FixedNumber::Zero)
        out.deltaTime = LockstepConfig{}.deltaTime;
    return out;
}

LockstepConfig LockstepConfig::Current() { return Custom().value_or(LockstepConfig{}).Sanitized(); }
void LockstepConfig::SetCustom(const LockstepConfig& config) { Custom() = config; }
void LockstepConfig::ClearCustom() { Custom().reset(); }
bool LockstepConfig::HasCustom() { return Custom().has_value(); }
ReplayMode LockstepConfig::Replay() { return ReplaySetting(); }
void LockstepConfig::SetReplay(ReplayMode mode) { ReplaySetting() = mode; }

} // namespace Brenso::Lockstep
