// SoundChannel: a handle to one play of an effect. It stays valid after the play ends and then
// reads as stopped; a new play never reuses an old handle, so a late call on an old handle can
// neither stop nor forget a newer sound.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <functional>

namespace Brenso::Audio {

class SoundChannel;
using ChannelCompletion = std::function<void(SoundChannel finished)>;

class SoundChannel {
public:
    SoundChannel() = default;

    // True when the handle came from a play (ended or not); a default handle is none.
    explicit operator bool() const { return id_ != 0; }
    // The play has ended by itself, was stopped or never existed.
    bool IsStopped() const;
    // The play's own volume, before the player's effect volume; 0 once stopped.
    float Volume() const;
    void SetVolume(float volume);
    // Runs once, on the main thread, when this play ends by itself or through Stop; it receives
    // this handle so a holder can forget the channel only when it still holds this one. Replaces an
    // earlier action. Ignored once the play has ended.
    void SetCompletion(ChannelCompletion action);
    // Ends the play now; its completion runs before Stop returns.
    void Stop();
    ClipPtr Clip() const;

    uint64_t Id() const { return id_; }
    friend bool operator==(const SoundChannel&, const SoundChannel&) = default;

private:
    friend class SoundPlayer;
    explicit SoundChannel(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

} // namespace Brenso::Audio
