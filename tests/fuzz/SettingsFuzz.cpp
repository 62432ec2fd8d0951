// One stored-settings file as the game finds it at start: it reads or is set aside, never more.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once per process and named by process id, so fuzzers running side by side do not
    // overwrite each other's settings.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brenso-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "settings.json.bad");
    // The unnamed stream closes at the end of this statement, so the bytes are on file before Open
    // reads them; truncating removes the tail of a longer earlier input.
    std::ofstream(folder / "settings.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Brenso::Engine::Settings::Open(folder);
    (void)Brenso::Engine::Settings::GetInt("BREAKED_LEVEL_KEY");
    (void)Brenso::Engine::Settings::GetFloat("volume");
    (void)Brenso::Engine::Settings::GetString("USER_ALIAS");
    Brenso::Engine::Settings::Close();
    return 0;
}
