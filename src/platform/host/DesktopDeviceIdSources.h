// Device-id sources of a desktop: no telephony service; the secure-settings id is a random id
// made once per installation and kept in the data folder (so installations never share one);
// the address file is read where it exists, at a path that can be changed (tests use a fixture).
#pragma once

#include <filesystem>

#include "platform/host/DeviceIdSources.h"

namespace Brenso::Host {

class DesktopDeviceIdSources : public DeviceIdSources {
public:
    static constexpr const char* kDefaultAddressFile = "/sys/class/net/wlan0/address";
    static constexpr const char* kInstallationIdFile = "installation-id";

    explicit DesktopDeviceIdSources(std::filesystem::path dataFolder,
                                    std::filesystem::path addressFile = kDefaultAddressFile);

    std::optional<std::string> TelephonyId() override;
    // 16 lower-case hex digits, created on first use and kept in the data folder. Empty when the
    // folder cannot be written (the identifier then falls back to the address file).
    std::optional<std::string> SecureSettingsId() override;
    std::filesystem::path AddressFile() const override { return addressFile_; }
    void SetAddressFile(std::filesystem::path path) { addressFile_ = std::move(path); }

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path addressFile_;
};

} // namespace Brenso::Host
