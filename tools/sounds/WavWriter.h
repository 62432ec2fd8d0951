// WavWriter: writes mono 16-bit PCM WAV files.
#pragma once

#include <filesystem>
#include <vector>

namespace Brenso::Tools::Sounds {

// Writes `samples` (-1..1) to `file`, replacing it through a temporary so a build never leaves a
// half-written clip. Returns false on an I/O failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

} // namespace Brenso::Tools::Sounds
