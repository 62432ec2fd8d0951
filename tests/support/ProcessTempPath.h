// Test support: a path in the temporary folder that belongs to this test process alone, removed
// when the process ends and emptied of what an earlier process of the same id left (name: a plain
// file or folder name). Every case runs as a process of its own, side by side with the others and
// with other builds' runs, so a data folder or a file written and read back under a fixed name
// could be changed or removed by another process meanwhile.
#pragma once

#include <algorithm>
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
    const std::filesystem::path path = std::filesystem::temp_directory_path() / own;
    if (std::find(made.paths.begin(), made.paths.end(), path) == made.paths.end()) {
        // Process ids come round again: what an earlier process of this id left is not ours.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        made.paths.push_back(path);
    }
    return path;
}

} // namespace Brenso::Testing
