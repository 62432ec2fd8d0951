// Base of every component that takes part in the lockstep simulation. The scene calls its
// callbacks inside ticks, in the same order on every device; a behaviour owned by a player
// (a character) is told that player, and which player this device is.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/lockstep/LockstepPlayerInfo.h"

namespace Brenso::Lockstep {

class LockstepBehaviour : public Engine::Component {
public:
    // Callbacks, in this order of declaration.
    virtual void OnLockstepStart() {}
    // After OnLockstepStart, for behaviours this device's player owns.
    virtual void OnLockstepStartLocalPlayer() {}
    virtual void OnLockstepPaused() {}
    virtual void OnLockstepUnpaused() {}
    virtual void OnLockstepEnded() {}
    // The defaults do nothing and note so: the scene then stops calling them (routines still
    // advance in the behaviour's turn). An override must not call them.
    virtual void OnLockstepPreUpdate() { NoteQuiet(QuietPreUpdate); }
    virtual void OnLockstepUpdate() { NoteQuiet(QuietUpdate); }
    // Once per tick on the owning device: record this tick's keys with LockstepInput::SetKey.
    virtual void OnLockstepInput() {}
    virtual void OnLockstepPlayerLeft(int playerId) {}

    bool HasOwner() const { return hasOwner_; }
    const LockstepPlayerInfo& Owner() const { return owner_; }
    const LockstepPlayerInfo& LocalOwner() const { return localOwner_; }
    int NumberOfPlayers() const { return numberOfPlayers_; }
    // Owned by this device's player.
    bool IsLocalOwner() const { return hasOwner_ && owner_.id == localOwner_.id; }
    void SetOwners(const LockstepPlayerInfo& owner, const LockstepPlayerInfo& localOwner, int numberOfPlayers)
    {
        owner_ = owner;
        localOwner_ = localOwner;
        numberOfPlayers_ = numberOfPlayers;
        hasOwner_ = true;
    }

    // The tick callbacks the behaviour was found not to have.
    enum Quiet : std::uint8_t { QuietPreUpdate = 1, QuietUpdate = 2 };
    bool IsQuiet(Quiet callback) const { return (quiet_ & callback) != 0; }

    // False once the behaviour left the simulation (synced destroy): it gets no more callbacks.
    bool InLockstep() const { return inLockstep_ && IsAlive(); }
    void LeaveLockstep()
    {
        inLockstep_ = false;
        departures_.fetch_add(1, std::memory_order_relaxed);
    }
    // Grows whenever a behaviour leaves the simulation or any engine object dies: while it stands
    // still, every behaviour in the simulation before still is.
    static std::uint64_t Departures()
    {
        return departures_.load(std::memory_order_relaxed) + Engine::EngineObject::Endings();
    }

private:
    void NoteQuiet(Quiet callback) { quiet_ |= callback; }

    LockstepPlayerInfo owner_;
    LockstepPlayerInfo localOwner_;
    int numberOfPlayers_ = 0;
    bool hasOwner_ = false;
    bool inLockstep_ = true;
    std::uint8_t quiet_ = 0;
    static inline std::atomic<std::uint64_t> departures_{0};
};

} // namespace Brenso::Lockstep
