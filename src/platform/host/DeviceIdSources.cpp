// The installed sources. The default is made on first use so it sees the data folder chosen at
// start-up.
#include "platform/host/DeviceIdSources.h"

#include <memory>

#include "platform/engine/Application.h"
#include "platform/host/DesktopDeviceIdSources.h"

namespace Brenso::Host {

namespace {
DeviceIdSources* installed = nullptr;
}

DeviceIdSources& DeviceIdSources::Current()
{
    if (installed)
        return *installed;
    // Follows a data folder changed by a later Init.
    static std::unique_ptr<DesktopDeviceIdSources> fallback;
    static std::filesystem::path folder;
    const std::filesystem::path& current = Engine::Application::PersistentDataPath();
    if (!fallback || folder != current) {
        folder = current;
        fallback = std::make_unique<DesktopDeviceIdSources>(folder);
    }
    return *fallback;
}

void DeviceIdSources::SetCurrent(DeviceIdSources* sources) { installed = sources; }

} // namespace Brenso::Host
