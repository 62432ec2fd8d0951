// The region ping of the online lobbies, started once the name server has sent its region list:
// it waits for the list while the name-server connection is still being made, pings every region
// at once and polls until all have answered. Then the fastest region wins (a tie goes to the later
// one) and the region rows show the regions in list order while rows remain.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/screens/RegionUI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/rooms/Region.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Screens {

class RegionPings {
public:
    static constexpr float RegionListWaitSeconds = 0.25f;
    static constexpr float PollSeconds = 0.1f;

    using Done = std::function<void(const std::vector<Rooms::Region>& regions)>;

    // Runs `done` with the pinged regions. Without a region list and a name-server connection, or
    // with an empty list, it ends with a console error instead. `logPrefix` names the screen.
    static Engine::Routine Run(Rooms::RoomClient& service, std::string logPrefix, Done done);

    // Region i fills row i while rows remain (the other rows keep what they show); returns the
    // best region's code, empty for no regions.
    static std::string FillRows(const std::vector<Rooms::Region>& regions,
                                const std::vector<Engine::Ref<RegionUI>>& rows);
};

} // namespace Brenso::Game::Screens
