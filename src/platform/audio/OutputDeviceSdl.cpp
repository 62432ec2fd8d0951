/*
 * Implements the output factory on SDL_mixer; a failed open comes back as null.
 */
#include "platform/audio/OutputDevice.h"

#include "platform/audio/MixerDevice.h"

namespace Brenso::Audio {

std::unique_ptr<AudioDevice> OpenOutputDevice(int voiceCount) { return MixerDevice::Open(voiceCount); }

} // namespace Brenso::Audio
