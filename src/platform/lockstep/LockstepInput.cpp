// Input key context of the current lockstep callback.
#include "platform/lockstep/LockstepInput.h"

namespace Brenso::Lockstep {

namespace {
// Two per-thread pointers decide what the key calls touch: a Scope installs a frame to record into
// or one to read from, and its destructor puts the former pair back, so nested scopes must end in
// reverse order.
thread_local InputFrame* recording = nullptr;
thread_local const InputFrame* reading = nullptr;
} // namespace

void LockstepInput::SetKey(uint8_t key, bool pressed)
{
    if (recording)
        recording->Set(key, pressed);
}

bool LockstepInput::GetKey(uint8_t key) { return reading && reading->Get(key); }

LockstepInput::Scope::Scope(InputFrame* newRecording, const InputFrame* newReading)
    : previousRecording_(recording), previousReading_(reading)
{
    recording = newRecording;
    reading = newReading;
}

LockstepInput::Scope::~Scope()
{
    recording = previousRecording_;
    reading = previousReading_;
}

} // namespace Brenso::Lockstep
