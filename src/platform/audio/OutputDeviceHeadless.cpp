/*
 * Implements the output factory for a build without SDL by returning null.
 */
#include "platform/audio/OutputDevice.h"

namespace Brenso::Audio {

std::unique_ptr<AudioDevice> OpenOutputDevice(int) { return nullptr; }

} // namespace Brenso::Audio
