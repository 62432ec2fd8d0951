// Where the device identifier comes from. A phone offers a telephony id, a secure-settings id and
// the Wi-Fi hardware address; the identifier code asks these in turn. Tests and other platforms
// install their own sources with SetCurrent.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Brenso::Host {

// Thrown by a source that cannot be asked at all (no service, no permission).
class DeviceIdUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeviceIdSources {
public:
    virtual ~DeviceIdSources() = default;
    // Throws DeviceIdUnavailable when there is no telephony service or no permission; an empty
    // optional is a service that answered with nothing.
    virtual std::optional<std::string> TelephonyId() = 0;
    virtual std::optional<std::string> SecureSettingsId() = 0;
    // The file whose first line is the Wi-Fi hardware address.
    virtual std::filesystem::path AddressFile() const = 0;

    // The installed sources; by default the desktop ones over the application's data folder.
    static DeviceIdSources& Current();
    // Not owned; null restores the default.
    static void SetCurrent(DeviceIdSources* sources);
};

} // namespace Brenso::Host
