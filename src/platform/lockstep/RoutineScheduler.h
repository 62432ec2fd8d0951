// Runs lockstep routines in simulated time. A routine's first step runs at the next pass after it
// was started (never inside the pass that started it); later steps run at the first pass whose time
// has reached the end of the wait. Routines advance in the order they were started, so every device
// advances them alike. A routine with an owner ends when the owner is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/lockstep/LockstepRoutine.h"

namespace Brenso::Lockstep {

struct RoutineOwner {
    const void* key = nullptr;   // for StopOwnedBy
    std::function<bool()> alive; // empty: lives as long as the scheduler
};

class RoutineScheduler {
public:
    void Start(LockstepRoutine routine, RoutineOwner owner = {});
    // Advances every routine that is due at time now.
    void Pass(FixedNumber now);
    // The same, told a count that grows whenever an owner may have gone: while it stands still
    // since a pass that found every owner alive, a pass with nothing due returns at once.
    void Pass(FixedNumber now, std::uint64_t ownersEpoch)
    {
        // Called after every lockstep callback: the common case, nothing to do, stays inline.
        if (NothingToPass(now, ownersEpoch))
            return;
        PassWithEpoch(now, ownersEpoch);
    }
    // Such a pass would return at once, and so would every later one until something changes.
    bool NothingToPass(FixedNumber now, std::uint64_t ownersEpoch) const
    {
        return passing_ || (!anyFresh_ && now < earliest_ && ownersAliveKnown_ && ownersAliveEpoch_ == ownersEpoch);
    }
    void StopOwnedBy(const void* key);
    void StopAll();
    size_t Count() const { return routines_.size(); }
    // The owner of the routine whose step is running, or null between steps.
    const RoutineOwner* RunningOwner() const { return running_; }

private:
    struct Entry {
        LockstepRoutine routine;
        RoutineOwner owner;
        bool started = false;
        FixedNumber resumeAt;
        bool stopped = false;
    };

    void PassWithEpoch(FixedNumber now, std::uint64_t ownersEpoch);
    bool AnyOwnerGone() const;
    void RunDue(FixedNumber now);

    std::vector<Entry> routines_;
    bool passing_ = false;
    const RoutineOwner* running_ = nullptr;
    // Nothing is due before this time (started routines wait for their first pass).
    bool anyFresh_ = false;
    FixedNumber earliest_ = FixedNumber::Max();
    // Every owner was alive at this epoch.
    bool ownersAliveKnown_ = false;
    std::uint64_t ownersAliveEpoch_ = 0;
};

} // namespace Brenso::Lockstep
