// PieceSound: how the pieces and the characters play their clips: the clip comes from the sound
// pool and the pooled sound player plays it; without either nothing plays.
#pragma once

#include "game/services/SoundPool.h"
#include "platform/audio/SoundChannel.h"

namespace Brenso::Game::Model {

class PieceSound {
public:
    using ClipField = Manager::SoundPool::Clip Manager::SoundPool::*;

    // One play of the clip at the volume; a none handle when nothing plays.
    static Audio::SoundChannel PlayOnce(ClipField clip, float volume = 1.0f);
    // One play starting at the given share of the clip's length (0..1).
    static Audio::SoundChannel PlayFromShare(ClipField clip, double share, float volume = 1.0f);
};

} // namespace Brenso::Game::Model
