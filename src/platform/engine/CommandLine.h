// Reads the engine's own command-line options and leaves the rest to the application:
//   --headless          no window and no sound
//   --assets DIR        a resource root searched before the shipped ones
//   --data DIR          the data folder (stored settings, logs)
// The shipped roots (the source tree's assets/ and the build's generated assets) are passed in by
// the executable, which knows them from its compile definitions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Application.h"

namespace Brenso::Engine {

struct CommandLine {
    ApplicationOptions options;
    std::vector<std::string> rest;   // arguments the engine does not know, in order
    std::vector<std::string> errors; // e.g. "--assets needs a folder"

    static CommandLine Parse(const std::vector<std::string>& arguments, std::vector<std::filesystem::path> shippedRoots,
                             ApplicationOptions defaults = {});
    static std::vector<std::string> Arguments(int argc, char** argv);
};

} // namespace Brenso::Engine
