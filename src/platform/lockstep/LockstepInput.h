// Input keys of the lockstep simulation. Inside OnLockstepInput, SetKey records a key of this
// device's player for the coming tick; inside the callbacks of a tick, GetKey reads the keys of
// the player who owns the behaviour being called, for the tick being simulated (a key not recorded,
// or a read from a behaviour without an owner, is false).
#pragma once

#include <cstdint>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class LockstepInput {
public:
    static void SetKey(uint8_t key, bool pressed);
    static bool GetKey(uint8_t key);

    // Set by the scene around its callbacks; restores the previous context when it goes.
    class Scope {
    public:
        Scope(InputFrame* recording, const InputFrame* reading);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        InputFrame* previousRecording_;
        const InputFrame* previousReading_;
    };
};

} // namespace Brenso::Lockstep
