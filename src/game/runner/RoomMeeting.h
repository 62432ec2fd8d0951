// Gets this device into a two-player room as the lobby screens would: the make-room screen's room
// for the host, a random join of a room without password for the joiner. Operations are started
// from Step, never from inside a notice.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Runner {

struct OnlineRunOptions;

class RoomMeeting : private Rooms::RoomListener {
public:
    RoomMeeting(Rooms::RoomClient& client, const OnlineRunOptions& options);
    ~RoomMeeting() override;
    RoomMeeting(const RoomMeeting&) = delete;
    RoomMeeting& operator=(const RoomMeeting&) = delete;

    void Begin() { next_ = Next::ConnectNameServer; }
    // Starts what the last notices asked for.
    void Step();

    // Why the players cannot meet; empty while they still may.
    const std::string& Failure() const { return failure_; }
    // The connection went after it was made (during the ready phase or the match).
    bool ConnectionLost() const { return lost_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Next { None, ConnectNameServer, ConnectRegion, CreateRoom, JoinLobby, JoinRandom };

    void OnRegionListReceived(const std::vector<Rooms::Region>& regions) override;
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override { next_ = Next::JoinRandom; }
    void OnJoinRandomFailed(std::int32_t, const std::string& message) override;
    void OnCreateRoomFailed(std::int32_t, const std::string& message) override;
    void OnJoinRoomFailed(std::int32_t, const std::string& message) override;
    void OnFailedToConnect(Rooms::DisconnectCause cause) override;
    void OnConnectionFailed(Rooms::DisconnectCause cause) override;
    void OnDisconnected(Rooms::DisconnectCause cause) override;
    void OnLeftRoom() override { leaving_ = true; }

    void Fail(const std::string& why);

    Rooms::RoomClient& client_;
    const OnlineRunOptions& options_;
    Next next_ = Next::None;
    std::string region_;
    Clock::time_point retryAt_{};
    std::string failure_;
    bool lost_ = false;
    bool leaving_ = false;
};

} // namespace Brenso::Game::Runner
