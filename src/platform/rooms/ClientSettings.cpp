// Parsing of the name-server address option.
#include "platform/rooms/ClientSettings.h"

#include <charconv>

namespace Brenso::Rooms {

// Splits the text at its last colon, so "host:5200" gives a host and a port, while text without a
// colon is all host and keeps the default port.
std::optional<ServerAddress> ParseServerAddress(const std::string& text)
{
    ServerAddress address;
    const auto colon = text.rfind(':');
    address.host = text.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string portText = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // The end check refuses trailing characters, so "51x0" fails although from_chars reads 51;
        // an empty port after the colon fails too.
        if (error != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535)
            return std::nullopt;
        address.port = static_cast<std::uint16_t>(value);
    }
    if (address.host.empty())
        return std::nullopt;
    return address;
}

} // namespace Brenso::Rooms
