// Input keys of the lockstep simulation. Inside OnLockstepInput, SetKey records a key of this
// device's player for the coming tick; inside the callbacks of a tick, GetKey reads the keys of
// the player who owns the behaviour being called, for the tick being simulated (a key not recorded,
// or a read from a behaviour without an owner, is false). Inline: pieces read keys every tick.
#pragma once

#include <cstdint>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class LockstepInput {
public:
    static void SetKey(uint8_t key, bool pressed)
    {
        if (recording_)
            recording_->Set(key, pressed);
    }
    static bool GetKey(uint8_t key) { return reading_ && reading_->Get(key); }

    // Set by the scene around its callbacks; restores the previous context when it goes.
    class Scope {
    public:
        Scope(InputFrame* recording, const InputFrame* reading)
            : previousRecording_(recording_), previousReading_(reading_)
        {
            recording_ = recording;
            reading_ = reading;
        }
        ~Scope()
        {
            recording_ = previousRecording_;
            reading_ = previousReading_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        InputFrame* previousRecording_;
        const InputFrame* previousReading_;
    };

private:
    // The context of the current callback on this thread.
    static inline thread_local constinit InputFrame* recording_ = nullptr;
    static inline thread_local constinit const InputFrame* reading_ = nullptr;
};

} // namespace Brenso::Lockstep
