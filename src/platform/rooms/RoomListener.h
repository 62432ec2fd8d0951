// The notices of the room service. A listener overrides the ones it handles; all are delivered on
// the thread that calls RoomClient::Pump, in the order their causes happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/DisconnectCause.h"
#include "platform/rooms/ErrorCode.h"
#include "platform/rooms/Player.h"
#include "platform/rooms/Region.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

class RoomListener {
public:
    virtual ~RoomListener() = default;

    virtual void OnRegionListReceived(const std::vector<Region>& regions) {}
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& player) {}
    // Delivered after the master has been reassigned, so IsMasterClient() is already current.
    virtual void OnPlayerLeftRoom(const Player& player) {}
    virtual void OnMasterClientSwitched(const Player& newMaster) {}
    virtual void OnRoomPropertiesChanged(const Properties& changed) {}

    // The connection could not be made (never connected to a region master or the name server).
    virtual void OnFailedToConnect(DisconnectCause cause) {}
    // An established connection was lost.
    virtual void OnConnectionFailed(DisconnectCause cause) {}
    virtual void OnCreateRoomFailed(std::int32_t code, const std::string& message) {}
    virtual void OnJoinRoomFailed(std::int32_t code, const std::string& message) {}
    virtual void OnJoinRandomFailed(std::int32_t code, const std::string& message) {}
    // Any other operation refused in the current state or by the server.
    virtual void OnOperationFailed(Operation operation, std::int32_t code, const std::string& message) {}
    // Every arrival in the disconnected state, after the failure notice when there was one.
    virtual void OnDisconnected(DisconnectCause cause) {}
};

} // namespace Brenso::Rooms
