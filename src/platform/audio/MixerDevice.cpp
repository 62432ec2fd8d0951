// MixerDevice: SDL_mixer channels, one per voice.
#include "platform/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioLibraryLog.h"

namespace Brenso::Audio {
namespace {
// SDL_mixer's end callback carries only the channel number; it needs to find the device.
std::atomic<MixerDevice*> openDevice{nullptr};

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 becomes 64. The clamp matters below zero too: Mix_Volume
// takes a negative volume as a query and would leave the channel unchanged.
int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

// Only one device can be open at a time, because the end callback finds its device through the
// single `openDevice` pointer. Each failure undoes what was set up before it, so a later call can
// try again.
std::unique_ptr<MixerDevice> MixerDevice::Open(int voiceCount, std::string* error)
{
    if (openDevice.load()) {
        if (error)
            *error = "an audio device is already open";
        return nullptr;
    }
    AudioLibraryLog::Route();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error)
            *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The opened output may differ from the format asked for. Clips are converted to `Format()`,
    // so it has to hold what SDL_mixer really plays.
    Mix_QuerySpec(&frequency, &format, &channels);
    device->format_ = AudioFormat{frequency, format, channels};
    Mix_AllocateChannels(voiceCount);
    device->voices_.resize(size_t(voiceCount));
    device->playing_ = std::make_unique<std::atomic<uint64_t>[]>(size_t(voiceCount));
    for (int i = 0; i < voiceCount; ++i)
        device->playing_[size_t(i)] = 0;
    // Published only after `voices_` and `playing_` have their final size, and before the callback
    // is registered, so the audio thread cannot meet a half-built device.
    openDevice = device.get();
    Mix_ChannelFinished(&MixerDevice::OnChannelFinished);
    return device;
}

MixerDevice::~MixerDevice()
{
    // The callback goes first so that the halt below queues no ends. Channels must be silent
    // before their chunks are freed, and the chunks are freed before the mixer closes.
    Mix_ChannelFinished(nullptr);
    openDevice = nullptr;
    Mix_HaltChannel(-1);
    for (Voice& v : voices_)
        ReleaseChunk(v);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread for a natural end, but inside Mix_HaltChannel for a halted one. It
// leaves the voices' clips and chunks alone and only queues the channel with its start number;
// TakeFinished does the cleanup.
void MixerDevice::OnChannelFinished(int channel)
{
    MixerDevice* device = openDevice.load();
    if (!device || channel < 0 || channel >= device->VoiceCount())
        return;
    uint64_t start = device->playing_[size_t(channel)].load();
    if (start == 0)
        return; // halted on purpose: no end to report
    std::lock_guard lock(device->endedMutex_);
    device->ended_.emplace_back(channel, start);
}

void MixerDevice::ReleaseChunk(Voice& v)
{
    if (v.chunk)
        Mix_FreeChunk(v.chunk); // the samples belong to the clip, not to the chunk
    v.chunk = nullptr;
    v.clip.reset();
}

void MixerDevice::Start(int voice, ClipPtr clip, double offsetSeconds, bool loop, float volume)
{
    // Halting first frees the old chunk and makes any end still queued for this voice stale. It
    // also means that a null clip, or one without samples, leaves the voice idle.
    Halt(voice);
    if (!clip || clip->Pcm().empty())
        return;
    Voice& v = voices_.at(size_t(voice));
    size_t offset = clip->ByteOffsetAt(offsetSeconds);
    if (offset >= clip->Pcm().size())
        offset = 0;
    // A looping voice from an offset would loop only the tail; loops always use the whole clip.
    if (loop)
        offset = 0;
    v.clip = clip;
    v.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(clip->Pcm().data()) + offset, Uint32(clip->Pcm().size() - offset));
    if (!v.chunk) {
        v.clip.reset();
        return;
    }
    v.start = nextStart_++;
    // Set before the channel plays, since a very short clip could end on the audio thread before
    // Mix_PlayChannel returns; with 0 still here that end would be lost.
    playing_[size_t(voice)] = v.start;
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, v.chunk, loop ? -1 : 0) < 0) {
        playing_[size_t(voice)] = 0;
        v.start = 0;
        ReleaseChunk(v);
    }
}

void MixerDevice::SetVolume(int voice, float volume) { Mix_Volume(voice, MixerVolume(volume)); }

void MixerDevice::Halt(int voice)
{
    Voice& v = voices_.at(size_t(voice));
    // Must come before Mix_HaltChannel, which calls OnChannelFinished itself; the 0 tells it to
    // queue nothing. The chunk is released last, once the mixer has stopped reading it.
    playing_[size_t(voice)] = 0;
    v.start = 0;
    Mix_HaltChannel(voice);
    ReleaseChunk(v);
}

std::vector<int> MixerDevice::TakeFinished()
{
    std::vector<std::pair<int, uint64_t>> ended;
    {
        // Swapping the queue out keeps the lock short, so the audio thread hardly waits, and the
        // cleanup below runs without it.
        std::lock_guard lock(endedMutex_);
        ended.swap(ended_);
    }
    std::vector<int> finished;
    for (auto [voice, start] : ended) {
        Voice& v = voices_[size_t(voice)];
        // If voice 2 ended as start 5 and was then started again as 6, the queued 5 no longer
        // matches and the new sound keeps playing. A halted voice has start 0, which matches no
        // queued end because numbering begins at 1.
        if (v.start != start)
            continue; // the voice has been restarted since; that end is stale
        v.start = 0;
        playing_[size_t(voice)] = 0;
        ReleaseChunk(v);
        finished.push_back(voice);
    }
    return finished;
}

} // namespace Brenso::Audio
