// The room and lobby client: name server and region pings, region master, lobby and room list,
// rooms with players and custom properties, remote calls by name, raised events, and an offline
// mode in which everything happens locally.
//
// Threading: every member is called from one thread (the game's main thread). The network is
// serviced and notices are delivered only inside Pump(), which the application calls once a frame,
// so no listener or receiver ever runs on another thread or in the middle of another notice.
// Two things run at once inside the call that causes them: a remote call to All runs its local
// receiver, and a property write is applied to the writer's own room.
//
// Ordering: notices, remote calls, events and property changes are delivered in the order the
// server relayed them, so each sender's traffic arrives first in, first out. LoadScene() holds all
// delivery until SceneStarted() so that nothing meant for the next scene reaches the old one.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rooms/ClientSettings.h"
#include "platform/rooms/ClientState.h"
#include "platform/rooms/EnetLink.h"
#include "platform/rooms/Protocol.h"
#include "platform/rooms/Region.h"
#include "platform/rooms/RegionPinger.h"
#include "platform/rooms/Room.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/RoomListener.h"
#include "platform/rooms/RoomOptions.h"
#include "platform/rooms/Subscription.h"
#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

using CallTarget = Protocol::CallTarget;

struct CallContext {
    std::int32_t sender = 0; // the number of the player who made the call, as the server saw it
    const std::string* name = nullptr;
};
using CallHandler = std::function<void(const CallContext& context, const std::vector<Value>& arguments)>;
// sender is the connection's own player number as the server knows it, never a value from the bytes.
using EventHandler = std::function<void(std::int32_t sender, std::uint8_t code, std::span<const std::uint8_t> data)>;
using LogSink = std::function<void(const std::string& line)>;
using SceneLoader = std::function<void(const std::string& sceneName)>;

class RoomClient {
public:
    explicit RoomClient(ClientSettings settings = {});
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // --- Settings
    ClientSettings& Settings() { return settings_; }
    const ClientSettings& Settings() const { return settings_; }
    void SetNickName(const std::string& nickName);
    const std::string& NickName() const { return nickName_; }
    void SetLog(LogSink sink);
    // How LoadScene() changes the scene (the engine's scene manager in the game).
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }

    // --- Offline mode: connecting succeeds at once, rooms are local, All runs locally, no lobby.
    // Switching the mode while connected disconnects first.
    void SetOfflineMode(bool offline);
    bool IsOfflineMode() const { return offline_; }

    // --- Connection. Each returns false (with a failure notice) when the state does not allow it.
    bool ConnectToNameServer();
    // Goes through the name server first when the region list is not known yet.
    bool ConnectToRegionMaster(const std::string& regionCode);
    void Disconnect();
    ClientState State() const { return state_; }
    ConnectionState Connection() const { return CoarseState(state_); }
    // True on a region master (or offline); false while only on the name server.
    bool IsConnected() const;
    bool IsConnectedAndReady() const;
    const std::string& UserId() const { return userId_; }
    const std::string& CurrentRegion() const { return region_; }
    // Round trip to the region master in milliseconds; 0 when not connected or offline.
    std::int32_t RoundTripTime() const;

    // --- Regions
    bool HasRegionList() const { return hasRegionList_; }
    const std::vector<Region>& Regions() const { return regions_; }
    bool PingRegions();
    bool RegionPingsDone() const { return hasRegionList_ && !pinger_.IsRunning() && pingsStarted_; }

    // --- Lobby
    bool JoinLobby();
    bool LeaveLobby();
    bool InLobby() const { return inLobby_; }
    const std::vector<RoomInfo>& RoomList() const { return roomList_; }

    // --- Rooms
    bool CreateRoom(const RoomOptions& options);
    bool JoinRoom(const std::string& roomName, const std::string& password = {});
    // Joins an open, visible room with a free place whose properties hold every expected value and,
    // when maxPlayers is not 0, whose maximum equals it. Fails when none matches; never creates.
    bool JoinRandomRoom(const Properties& expected = {}, std::uint8_t maxPlayers = 0);
    bool LeaveRoom();
    bool InRoom() const { return room_.has_value(); }
    const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
    const Player* LocalPlayer() const;
    const Player* MasterClient() const;
    bool IsMasterClient() const;
    // Merged by the server; applied to this client's room at once.
    bool SetCustomProperties(const Properties& changed);
    bool SetRoomVisible(bool visible);
    bool SetRoomOpen(bool open);

    // --- Remote calls by name. Received calls run only on receivers registered under their name.
    Subscription AddReceiver(const std::string& name, CallHandler handler);
    bool Call(const std::string& name, CallTarget target, std::vector<Value> arguments = {});

    // --- Raised events, relayed to the other players of the room.
    Subscription AddEventReceiver(EventHandler handler);
    bool RaiseEvent(std::uint8_t code, std::span<const std::uint8_t> data, bool reliable = true);

    // --- Scene load through the service: delivery is held from here until SceneStarted().
    bool LoadScene(const std::string& sceneName);
    // Holds delivery for a scene change the caller makes itself (a fade between screens), so
    // that what arrives meanwhile reaches the next scene; SceneStarted() ends the hold.
    void HoldDelivery() { held_ = true; }
    void SceneStarted();
    bool IsDeliveryHeld() const { return held_; }

    // --- Notices
    void AddListener(RoomListener* listener);
    void RemoveListener(RoomListener* listener);
    // Expires when this client is destroyed, so a listener that may outlive it can tell.
    std::weak_ptr<const void> LifetimeToken() const { return registry_; }

    // Services the network and delivers what is due. Call once a frame.
    void Pump();

private:
    struct Registry;
    enum class Source { NameServer, Master };
    struct InboxItem {
        Source source = Source::Master;
        std::optional<Protocol::Message> message; // empty: the link was lost
        std::uint32_t disconnectData = 0;
        bool wasConnected = false;
    };

    void Log(const std::string& line) const;
    void Queue(std::function<void()> delivery) { deliveries_.push_back(std::move(delivery)); }
    void Broadcast(const std::function<void(RoomListener&)>& notice);
    void QueueNotice(std::function<void(RoomListener&)> notice);
    bool Refuse(Operation operation, ErrorCode code, const std::string& detail = {});
    void Send(const Protocol::Message& message, bool reliable = true);

    void PollLink(EnetLink& link, Source source);
    void CheckDeadline();
    void Apply(InboxItem& item);
    void ApplyNameServer(InboxItem& item);
    void ApplyMaster(Protocol::Message& message);
    void ApplyRoomJoined(Protocol::RoomJoined& joined);
    void ApplyPlayerLeft(const Protocol::PlayerLeft& left);
    void OnLinkLost(Source source, std::uint32_t data, bool wasConnected);
    void StartNameServerConnection();
    void StartMasterConnection(const std::string& regionCode);
    void FailConnect(DisconnectCause cause);
    void ResetSession();
    void RefreshPlayerFlags();
    void DispatchCall(std::int32_t sender, const std::string& name, const std::vector<Value>& arguments);
    void DispatchEvent(std::int32_t sender, std::uint8_t code, const std::vector<std::uint8_t>& data);
    ClientState RestingState() const;

    ClientSettings settings_;
    std::string nickName_;
    bool offline_ = false;
    ClientState state_ = ClientState::Disconnected;
    LogSink log_;
    SceneLoader sceneLoader_;

    EnetLink nameLink_;
    EnetLink masterLink_;
    std::optional<std::string> pendingRegion_;
    std::string region_;
    std::string userId_;
    std::chrono::steady_clock::time_point connectDeadline_{};

    std::vector<Region> regions_;
    bool hasRegionList_ = false;
    RegionPinger pinger_;
    bool pingsStarted_ = false;

    bool inLobby_ = false;
    bool lobbyBeforeJoin_ = false;
    std::vector<RoomInfo> roomList_;
    std::optional<Room> room_;
    Operation pendingJoin_ = Operation::CreateRoom;

    std::deque<InboxItem> inbox_;
    std::deque<std::function<void()>> deliveries_;
    bool held_ = false;
    bool pumping_ = false;

    std::shared_ptr<Registry> registry_;
    std::vector<RoomListener*> listeners_;
    int broadcasting_ = 0;
};

} // namespace Brenso::Rooms
