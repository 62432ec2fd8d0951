// The sound output this build plays through: SDL_mixer's, or none in a build without SDL (the
// sound player then keeps time on the silent device).
#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

namespace Brenso::Audio {

// Null when there is no output to open.
std::unique_ptr<AudioDevice> OpenOutputDevice(int voiceCount);

} // namespace Brenso::Audio
