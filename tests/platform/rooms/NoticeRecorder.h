// Test support: records every notice of a room client as one line of text, in delivery order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rooms/RoomClient.h"

namespace Brenso::Rooms::Testing {

// Turns room-client notices into lines of text and appends them to one vector in the order they
// arrive, so a test can compare a whole sequence with a list of strings. Each override formats its
// own arguments and hands the result to Add; the queries and Clear work on that same vector.
// Nothing is recorded until the recorder has been added to a client as a listener.
class NoticeRecorder : public RoomListener {
public:
    std::vector<std::string> lines;
    const RoomClient* client = nullptr; // when set, player-left lines record who is master then

    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Gives the position of the first match. A line that was never recorded gives lines.size(),
    // which compares as later than every recorded line, so check Has first when testing order.
    std::size_t IndexOf(const std::string& line) const
    {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
    void Clear() { lines.clear(); }

    void OnRegionListReceived(const std::vector<Region>& regions) override
    {
        Add("RegionList " + std::to_string(regions.size()));
    }
    void OnConnectedToMaster() override { Add("ConnectedToMaster"); }
    void OnJoinedLobby() override { Add("JoinedLobby"); }
    void OnLeftLobby() override { Add("LeftLobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override
    {
        Add("RoomList " + std::to_string(rooms.size()));
    }
    void OnJoinedRoom() override { Add("JoinedRoom"); }
    void OnLeftRoom() override { Add("LeftRoom"); }
    void OnPlayerEnteredRoom(const Player& p) override { Add("PlayerEntered " + std::to_string(p.number)); }
    void OnPlayerLeftRoom(const Player& p) override
    {
        std::string line = "PlayerLeft " + std::to_string(p.number);
        // The client is asked while the notice is being delivered, so the suffix shows who was
        // master at that moment, not at the end of the test. With no client the line is just
        // "PlayerLeft 2".
        if (client)
            line += client->IsMasterClient() ? " (local master)" : " (local not master)";
        Add(line);
    }
    void OnMasterClientSwitched(const Player& p) override { Add("MasterSwitched " + std::to_string(p.number)); }
    void OnRoomPropertiesChanged(const Properties& changed) override { Add("PropertiesChanged " + ToString(changed)); }
    void OnFailedToConnect(DisconnectCause cause) override { Add(std::string("FailedToConnect ") + CauseName(cause)); }
    void OnConnectionFailed(DisconnectCause cause) override
    {
        Add(std::string("ConnectionFailed ") + CauseName(cause));
    }
    void OnCreateRoomFailed(std::int32_t code, const std::string& m) override
    {
        Add("CreateRoomFailed " + std::to_string(code) + " " + m);
    }
    void OnJoinRoomFailed(std::int32_t code, const std::string& m) override
    {
        Add("JoinRoomFailed " + std::to_string(code) + " " + m);
    }
    void OnJoinRandomFailed(std::int32_t code, const std::string& m) override
    {
        Add("JoinRandomFailed " + std::to_string(code) + " " + m);
    }
    // The message is left out, so the line ends with the code, as in "OperationFailed JoinLobby
    // 3001"; the create and join failures keep theirs.
    void OnOperationFailed(Operation op, std::int32_t code, const std::string&) override
    {
        Add(std::string("OperationFailed ") + OperationName(op) + " " + std::to_string(code));
    }
    void OnDisconnected(DisconnectCause cause) override { Add(std::string("Disconnected ") + CauseName(cause)); }

private:
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

} // namespace Brenso::Rooms::Testing
