// The device identifier used as the player's cloud user id: the first usable of the telephony
// id, the secure-settings id and the Wi-Fi address, hashed with MD5 together with a product
// suffix. Only the hash leaves this class; the raw ids never reach the log.
#pragma once

#include <string>

namespace Brenso::Game::Manager {

class UUID {
public:
    static constexpr const char* kProductSuffix = "QUARPLEX";

    // 32 lower-case hex digits; computed afresh at every call. Every caller passes false.
    static std::string generateDeviceUniqueIdentifier(bool oldBehavior);
    // Empty for empty input, else the MD5 digest of the bytes as 32 lower-case hex digits.
    static std::string getMd5Hash(const std::string& input);
};

} // namespace Brenso::Game::Manager
