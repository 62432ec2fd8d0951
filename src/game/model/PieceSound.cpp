// The pieces' sounds through the sound pool.
#include "game/model/PieceSound.h"

#include "platform/audio/SoundPlayer.h"

namespace Brenso::Game::Model {

namespace {
// The clip to play, or null when there is no player, no pool or no such clip.
Audio::ClipPtr ClipToPlay(PieceSound::ClipField clip)
{
    Manager::SoundPool* pool = Manager::SoundPool::Instance();
    if (!Audio::SoundPlayer::Instance() || !pool)
        return nullptr;
    return pool->*clip;
}
} // namespace

Audio::SoundChannel PieceSound::PlayOnce(ClipField clip, float volume)
{
    Audio::ClipPtr sound = ClipToPlay(clip);
    return sound ? Audio::SoundPlayer::Instance()->PlayOnce(sound, volume) : Audio::SoundChannel{};
}

Audio::SoundChannel PieceSound::PlayFromShare(ClipField clip, double share, float volume)
{
    Audio::ClipPtr sound = ClipToPlay(clip);
    return sound ? Audio::SoundPlayer::Instance()->PlayFrom(sound, share * sound->Length(), volume)
                 : Audio::SoundChannel{};
}

} // namespace Brenso::Game::Model
