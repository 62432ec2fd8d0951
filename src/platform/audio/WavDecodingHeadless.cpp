// A build without SDL decodes no sound: its players are silent and read only a WAV's length.
#include "platform/audio/AudioClip.h"

namespace Brenso::Audio {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path&, const AudioFormat&, std::string* error)
{
    if (error)
        *error = "this build decodes no sound";
    return nullptr;
}

} // namespace Brenso::Audio
