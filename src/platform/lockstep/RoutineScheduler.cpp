// Lockstep routine scheduler.
#include "platform/lockstep/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/lockstep/LockstepLog.h"

namespace Brenso::Lockstep {

void RoutineScheduler::Start(LockstepRoutine routine, RoutineOwner owner)
{
    if (!routine.Valid() || routine.Done())
        return;
    routines_.push_back(Entry{std::move(routine), std::move(owner), false, FixedNumber::Zero, false});
    anyFresh_ = true;
}

bool RoutineScheduler::AnyOwnerGone() const
{
    for (const Entry& e : routines_)
        if (e.owner.alive && !e.owner.alive())
            return true;
    return false;
}

void RoutineScheduler::Pass(FixedNumber now)
{
    if (passing_)
        return;
    ownersAliveKnown_ = false;
    // Still drop routines whose owner went, so they end with it and not at their next wait.
    if (!anyFresh_ && now < earliest_ && !AnyOwnerGone())
        return;
    RunDue(now);
}

void RoutineScheduler::PassWithEpoch(FixedNumber now, std::uint64_t ownersEpoch)
{
    // Not passing (the caller checked): Pass either finds every owner alive with nothing due, or
    // runs the due routines and drops those whose owner went. Either way every routine left was
    // seen with its owner alive; an owner that goes later moves the epoch past this one.
    Pass(now);
    ownersAliveKnown_ = true;
    ownersAliveEpoch_ = ownersEpoch;
}

void RoutineScheduler::RunDue(FixedNumber now)
{
    passing_ = true;
    anyFresh_ = false;
    // Routines started during this pass are appended beyond count and wait for the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = routines_[i];
        if (e.stopped)
            continue;
        if (e.owner.alive && !e.owner.alive()) {
            e.stopped = true;
            continue;
        }
        if (e.started && now < e.resumeAt)
            continue;
        e.started = true;
        FixedNumber wait;
        // A copy: the step may grow the list and move the entry.
        const RoutineOwner owner = e.owner;
        running_ = &owner;
        try {
            wait = routines_[i].routine.Resume();
            running_ = nullptr;
        } catch (const std::exception& error) {
            running_ = nullptr;
            LockstepLog::Console(std::string("A lockstep routine stopped: ") + error.what());
            routines_[i].stopped = true;
            continue;
        } catch (...) {
            running_ = nullptr;
            LockstepLog::Console("A lockstep routine stopped on an unknown error");
            routines_[i].stopped = true;
            continue;
        }
        // The step may have started routines: the vector may have grown, re-read the entry.
        Entry& after = routines_[i];
        if (after.routine.Done())
            after.stopped = true;
        else
            after.resumeAt = now + wait;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.stopped; }),
                    routines_.end());
    earliest_ = FixedNumber::Max();
    for (const Entry& e : routines_) {
        if (!e.started)
            anyFresh_ = true;
        else
            earliest_ = FixedNumber::Min(earliest_, e.resumeAt);
    }
    passing_ = false;
}

void RoutineScheduler::StopOwnedBy(const void* key)
{
    for (Entry& e : routines_)
        if (e.owner.key == key)
            e.stopped = true;
    if (!passing_)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.stopped; }),
                        routines_.end());
}

void RoutineScheduler::StopAll()
{
    for (Entry& e : routines_)
        e.stopped = true;
    if (!passing_)
        routines_.clear();
}

} // namespace Brenso::Lockstep
