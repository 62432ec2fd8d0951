// Source order and fall-backs of the identifier. The log lines keep their names ("id1", "id2",
// "id3") but show only the length of each raw id: hardware ids are personal data.
#include "game/services/UUID.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/host/DeviceIdSources.h"

namespace Brenso::Game::Manager {

namespace {
std::string Masked(const std::string& id)
{
    return id.empty() ? std::string("(empty)") : "(hidden, " + std::to_string(id.size()) + " characters)";
}

std::string AddressLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::string(32, '0');
    return line;
}
} // namespace

std::string UUID::generateDeviceUniqueIdentifier(bool oldBehavior)
{
    Host::DeviceIdSources& sources = Host::DeviceIdSources::Current();
    std::string id;
    bool telephonyFailed = false;
    try {
        id = sources.TelephonyId().value_or(std::string());
        Engine::Log::Info("id1: " + Masked(id));
    } catch (...) {
        Engine::Log::Info("id1 noPermission: True");
        telephonyFailed = true;
    }
    if ((telephonyFailed && !oldBehavior) || (!telephonyFailed && id.empty() && oldBehavior)) {
        try {
            id = sources.SecureSettingsId().value_or(std::string());
        } catch (...) {
            id.clear(); // an unreadable id is an empty one: the address file follows
        }
        Engine::Log::Info("id2: " + Masked(id));
    }
    if (id.empty()) {
        id = AddressLine(sources.AddressFile());
        id.erase(std::remove(id.begin(), id.end(), ':'), id.end());
        Engine::Log::Info("id3: " + Masked(id));
    }
    Engine::Log::Info("UUID is from Android");
    return getMd5Hash(id + kProductSuffix);
}

std::string UUID::getMd5Hash(const std::string& input)
{
    if (input.empty())
        return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return std::string();
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

} // namespace Brenso::Game::Manager
