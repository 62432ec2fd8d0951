// The secret key of this installation, made once from the system's random source and kept in the
// data folder readable by its owner only. The local sign-in signs its identity tokens with it and
// the cloud's authentication checks them with it.
#pragma once

#include <filesystem>
#include <vector>

namespace Brenso::Cloud {

class InstallationKey {
public:
    static constexpr std::size_t Size = 32;
    static constexpr const char* FileName = "installation.key";

    // The key of the folder, made when missing or of the wrong size; empty when it can be neither
    // read nor written.
    static std::vector<unsigned char> Load(const std::filesystem::path& dataFolder);
};

} // namespace Brenso::Cloud
