// SoundPlayer: voice allocation, volumes and the delivery of completions.
#include "platform/audio/SoundPlayer.h"

#include "platform/audio/OutputDevice.h"
#include "platform/audio/SilentDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <atomic>

namespace Brenso::Audio {
namespace {
// Not owned; SoundChannel methods find their play through this pointer.
SoundPlayer* instance = nullptr;
// Handles are unique across players, so a handle of a destroyed player never finds a new play.
std::atomic<uint64_t> nextPlayId{1};
} // namespace

SoundPlayer* SoundPlayer::Instance() { return instance; }

std::unique_ptr<SoundPlayer> SoundPlayer::Create(bool silent, int effectVoices)
{
    // At least one effect voice, plus the last voice for music: 16 effect voices open 17.
    int voices = std::max(1, effectVoices) + 1;
    std::unique_ptr<AudioDevice> device;
    if (!silent)
        device = OpenOutputDevice(voices);
    // Reached both when silence was asked for and when no output opened, so the player always gets
    // a device.
    if (!device)
        device = std::make_unique<SilentDevice>(voices);
    return std::make_unique<SoundPlayer>(std::move(device));
}

std::unique_ptr<SoundPlayer> SoundPlayer::CreateForApplication() { return Create(Engine::Application::IsHeadless()); }

SoundPlayer::SoundPlayer(std::unique_ptr<AudioDevice> device) : device_(std::move(device))
{
    // One entry for each voice except the last, which is the music's. With a single-voice device
    // the list is empty and PlayFrom starts nothing.
    voicePlay_.assign(size_t(std::max(0, device_->VoiceCount() - 1)), 0);
    if (!instance)
        instance = this;
    if (Engine::Application::IsInitialized()) {
        // Remembered in inFrameLoop_ so that the destructor removes only a player that was added.
        Engine::Application::AddSystem(this);
        inFrameLoop_ = true;
    }
}

SoundPlayer::~SoundPlayer()
{
    if (inFrameLoop_)
        Engine::Application::RemoveSystem(this);
    // The voices are halted directly and not through End, so completions of plays still running
    // are not called.
    for (size_t v = 0; v < voicePlay_.size(); ++v)
        device_->Halt(int(v));
    device_->Halt(MusicVoice());
    if (instance == this)
        instance = nullptr;
}

ClipPtr SoundPlayer::LoadClip(const std::filesystem::path& file, std::string* error) const
{
    // A silent device only keeps time: it needs the clip's length, not its samples.
    if (device_->IsSilent())
        return AudioClip::LoadWavLength(file, device_->Format(), error);
    return AudioClip::LoadWav(file, device_->Format(), error);
}

ClipPtr SoundPlayer::Clip(const std::string& resourcePath)
{
    // Only successful loads are kept. A path that failed is searched for again, and logged again,
    // at the next request.
    if (auto it = clips_.find(resourcePath); it != clips_.end())
        return it->second;
    auto file = Engine::Resources::FindFile(resourcePath + ".wav");
    // The preset reason stands when no file is found; a failed load overwrites it.
    std::string error = "not found";
    ClipPtr clip = file ? LoadClip(*file, &error) : nullptr;
    if (!clip) {
        Engine::Log::Warning("Sound: " + resourcePath + ": " + error);
        return nullptr;
    }
    clips_[resourcePath] = clip;
    return clip;
}

// Unscaled time keeps the device clock independent of the game's time scale, so a paused game does
// not hold back the ends of sounds.
void SoundPlayer::EndFrame() { Update(Engine::Time::UnscaledDeltaTime()); }

void SoundPlayer::PlayMusic(ClipPtr clip, float volume, bool loop)
{
    // The volume and loop flag are stored even for a null clip, which stops the music.
    musicVolume_ = volume;
    music_ = std::move(clip);
    musicLoops_ = loop;
    if (music_)
        device_->Start(MusicVoice(), music_, 0.0, loop, volume);
    else
        device_->Halt(MusicVoice());
}

void SoundPlayer::StopMusic()
{
    music_.reset();
    device_->Halt(MusicVoice());
}

void SoundPlayer::SetMusicVolume(float volume)
{
    musicVolume_ = volume;
    if (music_)
        device_->SetVolume(MusicVoice(), volume);
}

void SoundPlayer::SetEffectVolume(float volume)
{
    effectVolume_ = volume;
    // play.volume stays the play's own value and only the device gets the product: 0.5 under an
    // effect volume of 0.4 sounds at 0.2, and returns to 0.5 when the effect volume goes back to
    // 1.
    for (auto& [id, play] : plays_)
        device_->SetVolume(play.voice, play.volume * effectVolume_);
}

SoundChannel SoundPlayer::PlayOnce(ClipPtr clip, float volume) { return PlayFrom(std::move(clip), 0.0, volume, false); }

SoundChannel SoundPlayer::PlayLooping(ClipPtr clip, float volume)
{
    return PlayFrom(std::move(clip), 0.0, volume, true);
}

SoundChannel SoundPlayer::PlayFrom(ClipPtr clip, double offsetSeconds, float volume, bool loop)
{
    // The default handle has id 0, which no play carries, so calls on it find nothing.
    if (!clip || voicePlay_.empty())
        return {};
    int voice = FreeVoice();
    uint64_t id = nextPlayId++;
    plays_[id] = Play{voice, clip, volume, loop, {}};
    voicePlay_[size_t(voice)] = id;
    device_->Start(voice, std::move(clip), offsetSeconds, loop, volume * effectVolume_);
    return SoundChannel(id);
}

int SoundPlayer::FreeVoice()
{
    // Play ids start at 1, so 0 can mark a free voice; the lowest free one is taken.
    auto free = std::find(voicePlay_.begin(), voicePlay_.end(), 0);
    if (free != voicePlay_.end())
        return int(free - voicePlay_.begin());
    // Every voice is busy: the oldest one-shot gives way, else the oldest loop. Its holder hears of
    // it through its completion like any other end.
    auto victim = std::find_if(plays_.begin(), plays_.end(), [](auto& p) { return !p.second.loop; });
    // No free voice means plays_ is not empty, so begin() is a real play, and the lowest id is the
    // oldest.
    if (victim == plays_.end())
        victim = plays_.begin();
    int voice = victim->second.voice;
    End(victim->first, true);
    return voice;
}

SoundPlayer::Play* SoundPlayer::Find(uint64_t id)
{
    auto it = plays_.find(id);
    return it == plays_.end() ? nullptr : &it->second;
}

// The single way out for a play, whether it ended by itself, was stopped or was pushed out. An id
// that is no longer in the map does nothing, so a second Stop has no effect. `halt` is false when
// the device has already reported the end.
void SoundPlayer::End(uint64_t id, bool halt)
{
    auto it = plays_.find(id);
    if (it == plays_.end())
        return;
    // Moved out first, because erasing the entry would destroy the completion that is still to be
    // called.
    Play play = std::move(it->second);
    plays_.erase(it);
    voicePlay_[size_t(play.voice)] = 0;
    if (halt)
        device_->Halt(play.voice);
    // The play is gone before its action runs, so the action may start or stop sounds freely.
    if (play.completion)
        play.completion(SoundChannel(id));
}

void SoundPlayer::Update(double deltaSeconds)
{
    // The clock moves before the ends are collected, so on the silent device a play ending in this
    // step completes in this same call.
    device_->Advance(deltaSeconds);
    // The list is a copy taken from the device, so completions that start or halt voices do not
    // change it during the loop.
    for (int voice : device_->TakeFinished()) {
        if (voice == MusicVoice()) {
            // Looping music stays set; a one-shot is forgotten, and HasMusic then turns false.
            if (!musicLoops_)
                music_.reset();
            continue;
        }
        // An earlier completion in this loop may have stopped this play; its entry is then 0 and
        // there is nothing left to end.
        if (voice >= 0 && size_t(voice) < voicePlay_.size() && voicePlay_[size_t(voice)] != 0)
            End(voicePlay_[size_t(voice)], false);
    }
}

bool SoundChannel::IsStopped() const
{
    SoundPlayer* player = SoundPlayer::Instance();
    // Ended plays leave the map and ids are not reused, so a failed lookup is enough to mean
    // stopped.
    return !player || !player->Find(id_);
}

float SoundChannel::Volume() const
{
    SoundPlayer* player = SoundPlayer::Instance();
    auto* play = player ? player->Find(id_) : nullptr;
    return play ? play->volume : 0.0f;
}

void SoundChannel::SetVolume(float volume)
{
    SoundPlayer* player = SoundPlayer::Instance();
    if (auto* play = player ? player->Find(id_) : nullptr) {
        // The unscaled value is stored, so Volume returns what was set here and SetEffectVolume
        // can scale it afresh.
        play->volume = volume;
        player->device_->SetVolume(play->voice, volume * player->effectVolume_);
    }
}

void SoundChannel::SetCompletion(ChannelCompletion action)
{
    SoundPlayer* player = SoundPlayer::Instance();
    // An action set after the end is dropped and not run late.
    if (auto* play = player ? player->Find(id_) : nullptr)
        play->completion = std::move(action);
}

void SoundChannel::Stop()
{
    // The lookup is by id and not by voice, so an old handle cannot stop the sound that now uses
    // its voice.
    if (SoundPlayer* player = SoundPlayer::Instance())
        player->End(id_, true);
}

ClipPtr SoundChannel::Clip() const
{
    SoundPlayer* player = SoundPlayer::Instance();
    auto* play = player ? player->Find(id_) : nullptr;
    // Null once the play has ended, even if the clip itself is still held elsewhere.
    return play ? play->clip : nullptr;
}

} // namespace Brenso::Audio
