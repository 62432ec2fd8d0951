// Puts a room client into the offline mode of single play, in a room of its own with these custom
// properties, the way the single-play pages do.
#pragma once

#include "platform/rooms/RoomClient.h"

namespace Brenso::Testing {

inline void EnterOfflineRoom(Rooms::RoomClient& client, Rooms::Properties properties = {})
{
    client.SetOfflineMode(true);
    client.ConnectToRegionMaster("offline");
    client.Pump();
    Rooms::RoomOptions options;
    options.customProperties = std::move(properties);
    client.CreateRoom(options);
    client.Pump();
}

} // namespace Brenso::Testing
