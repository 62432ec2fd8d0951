// Booleans in the stored settings, which hold only numbers and texts: 1 for true, 0 for false,
// and only 1 reads as true.
#pragma once

#include <string>

namespace Brenso::Game::Manager {

class SavoroX {
public:
    // False when the store reported a failure (the value is still kept for this run).
    static bool SetBool(const std::string& name, bool value);
    static bool GetBool(const std::string& name, bool defaultValue);
};

} // namespace Brenso::Game::Manager
