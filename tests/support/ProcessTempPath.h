// Test support: a path in the temporary folder that belongs to this test process alone, removed
// when the process ends (name: a plain file or folder name). Every case runs as a process of its own, side by side with the others and
// with other builds' runs, so a data folder or a file written and read back under a fixed name
// could be changed or removed by another process meanwhile.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace Brenso::Testing {

inline std::filesystem::path ProcessTempPath(const std::string& name)
{
    struct Made {
        std::vector<std::filesystem::path> paths;
        ~Made()
        {
            for (const auto& path : paths) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    };
    static Made made;
    // The process id goes before an extension: "clip.wav" becomes "clip-<pid>.wav".
    const std::filesystem::path given(name);
    const std::string own = given.stem().string() + "-" + std::to_string(::getpid()) + given.extension().string();
    made.paths.push_back(std::filesystem::temp_directory_path() / own);
    return made.paths.back();
}

} // namespace Brenso::Testing
