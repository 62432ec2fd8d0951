// Room client: state machine, local (offline) rooms, and the in-order delivery of what the server
// relays.
#include "platform/rooms/RoomClient.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "platform/rooms/Limits.h"
#include "platform/rooms/Validation.h"

namespace Brenso::Rooms {

namespace {
// Keeps one session, first with a name server and then with a region master, and holds the state,
// lobby and room that follow from it. A request is checked against the state, then sent; a join, a
// leave or a lobby entry waits in its own state for the answer. Pump reads the links into inbox_,
// applies one item at a time and runs the queued deliveries it caused before the next. Listener
// notices take that queue too, so they arrive from Pump and not from inside the request. In
// offline mode the requests that are allowed change the local state directly and send nothing.
constexpr const char* OfflineRoomName = "offline-room";
}

// Handlers are kept outside the client object, behind a shared pointer, so that a subscription can
// outlive the client. One counter gives ids to both kinds of handler, so an id names a single
// registration even when the same function is added twice.
struct RoomClient::Registry {
    std::uint64_t nextId = 1;
    std::map<std::string, std::vector<std::pair<std::uint64_t, CallHandler>>> receivers;
    std::vector<std::pair<std::uint64_t, EventHandler>> eventHandlers;
};

RoomClient::RoomClient(ClientSettings settings)
    : settings_(std::move(settings)), registry_(std::make_shared<Registry>())
{}

// No notice is queued here, as no later Pump could deliver it.
RoomClient::~RoomClient()
{
    nameLink_.Close();
    masterLink_.Close();
}

void RoomClient::SetLog(LogSink sink) { log_ = std::move(sink); }

void RoomClient::Log(const std::string& line) const
{
    if (log_)
        log_(line);
    else
        std::cerr << "[rooms] " << line << '\n';
}

void RoomClient::SetNickName(const std::string& nickName)
{
    // The limit counts bytes, and a longer name is cut, not refused. The local player's entry in
    // the room holds its own copy and has to follow.
    nickName_ = nickName.substr(0, Limits::MaxNickNameLength);
    if (room_)
        for (auto& p : room_->players)
            if (p.isLocal)
                p.nickName = nickName_;
    // A name set before connecting needs no message of its own, because PollLink puts nickName_
    // into the Hello of each new connection.
    if (!offline_ && IsConnected())
        Send(Protocol::SetNickName{nickName_});
}

// ---------------------------------------------------------------- notices

void RoomClient::Broadcast(const std::function<void(RoomListener&)>& notice)
{
    // A listener may add or remove listeners, or cause another broadcast, while it is being told.
    // The count is fixed first, so one added now hears only later notices. A removed one leaves a
    // null in its slot: if A removes B from A, B, C, the slots are A, null, C and C is still
    // reached at index 2. Nulls are erased only when the outermost broadcast ends, since erasing
    // earlier would shift the indexes of loops still running.
    ++broadcasting_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (RoomListener* l = listeners_[i])
            notice(*l);
    if (--broadcasting_ == 0)
        std::erase(listeners_, nullptr);
}

void RoomClient::QueueNotice(std::function<void(RoomListener&)> notice)
{
    // The listeners are picked when the delivery runs, so one added after the notice was queued
    // still hears it.
    Queue([this, notice = std::move(notice)] { Broadcast(notice); });
}

void RoomClient::AddListener(RoomListener* listener)
{
    // Null is ignored, and a repeated add does not double the notices. The pointer is not owned,
    // so a listener has to be removed before it is destroyed while the client lives on.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RoomClient::RemoveListener(RoomListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end())
        return;
    if (broadcasting_ > 0)
        *it = nullptr;
    else
        listeners_.erase(it);
}

// Ends a request that may not go ahead: it logs why, queues the failure notice that fits the
// operation and returns false, so callers can refuse in one return. The state is left as it was.
// The caller gets false before the listener hears the reason.
bool RoomClient::Refuse(Operation operation, ErrorCode code, const std::string& detail)
{
    std::string message = ErrorMessage(code);
    Log(std::string("RoomClient: ") + OperationName(operation) + " refused in state " + StateName(state_) + ": " +
        message + (detail.empty() ? "" : " (" + detail + ")"));
    const auto c = static_cast<std::int32_t>(code);
    switch (operation) {
    case Operation::CreateRoom:
        QueueNotice([c, message](RoomListener& l) { l.OnCreateRoomFailed(c, message); });
        break;
    case Operation::JoinRoom:
        QueueNotice([c, message](RoomListener& l) { l.OnJoinRoomFailed(c, message); });
        break;
    case Operation::JoinRandomRoom:
        QueueNotice([c, message](RoomListener& l) { l.OnJoinRandomFailed(c, message); });
        break;
    default:
        QueueNotice([operation, c, message](RoomListener& l) { l.OnOperationFailed(operation, c, message); });
        break;
    }
    return false;
}

// Bound to the master link; the name server is sent nothing but the Hello from PollLink.
void RoomClient::Send(const Protocol::Message& message, bool reliable)
{
    masterLink_.Send(Protocol::Encode(message, settings_.crcCheck), reliable);
}

// ---------------------------------------------------------------- state queries

bool RoomClient::IsConnected() const
{
    // True for every state with a master session, in a room or not, and false for the name server
    // stage and while connecting to the master. Offline sessions use ConnectedToMaster and Joined
    // too, so code that sends must also check offline_.
    switch (state_) {
    case ClientState::ConnectedToMaster:
    case ClientState::JoiningLobby:
    case ClientState::JoinedLobby:
    case ClientState::Joining:
    case ClientState::Joined:
    case ClientState::Leaving:
        return true;
    default:
        return false;
    }
}

bool RoomClient::IsConnectedAndReady() const
{
    // The three states left out are waiting for the server to answer a join, a leave or a lobby
    // entry.
    return IsConnected() && state_ != ClientState::Joining && state_ != ClientState::Leaving &&
           state_ != ClientState::JoiningLobby;
}

std::int32_t RoomClient::RoundTripTime() const
{
    if (offline_ || !IsConnected())
        return 0;
    return static_cast<std::int32_t>(masterLink_.RoundTripMs());
}

// Works out the state to fall back to when a request has ended, from what the client holds; a room
// wins over the lobby. After a failed join from the lobby, room_ is empty and inLobby_ still true,
// which gives JoinedLobby again.
ClientState RoomClient::RestingState() const
{
    if (room_)
        return ClientState::Joined;
    return inLobby_ ? ClientState::JoinedLobby : ClientState::ConnectedToMaster;
}

// The pointer leads into room_->players, so it is good only until that list changes or the room
// goes. It is null outside a room or when the number is not in the list.
const Player* RoomClient::LocalPlayer() const { return room_ ? room_->FindPlayer(room_->localNumber) : nullptr; }

const Player* RoomClient::MasterClient() const { return room_ ? room_->FindPlayer(room_->masterNumber) : nullptr; }

bool RoomClient::IsMasterClient() const { return room_ && room_->masterNumber == room_->localNumber; }

// Has to run after a change to the player list or to masterNumber: it restores the order by number
// and derives both flags afresh. With players 3, 1, 2, master 1 and local 3, the list becomes 1,
// 2, 3, with isMaster on the first and isLocal on the last.
void RoomClient::RefreshPlayerFlags()
{
    if (!room_)
        return;
    std::sort(room_->players.begin(), room_->players.end(),
              [](const Player& a, const Player& b) { return a.number < b.number; });
    for (auto& p : room_->players) {
        p.isMaster = p.number == room_->masterNumber;
        p.isLocal = p.number == room_->localNumber;
    }
}

// ---------------------------------------------------------------- mode and connection

void RoomClient::SetOfflineMode(bool offline)
{
    if (offline == offline_)
        return;
    // Both modes share state_ and room_, so a session of one must not carry over into the other:
    // an offline Joined kept as an online one would send on a master link that was not opened. The
    // OnDisconnected notice is queued and arrives after the mode has changed.
    if (state_ != ClientState::Disconnected) {
        Log("RoomClient: switching offline mode while connected; disconnecting first");
        Disconnect();
    }
    offline_ = offline;
}

bool RoomClient::ConnectToNameServer()
{
    if (offline_)
        return Refuse(Operation::Connect, ErrorCode::NotAllowedInState, "offline mode has no name server");
    if (state_ != ClientState::Disconnected)
        return Refuse(Operation::Connect, ErrorCode::NotAllowedInState);
    // With no region pending, the client stays at the name server after the list arrives, until
    // ConnectToRegionMaster is called.
    pendingRegion_.reset();
    StartNameServerConnection();
    return true;
}

// Can be called at any stage before the master. While the region list is missing the code is
// remembered, and a second call replaces it; once the list is here it is used at once. True means
// only that the attempt was accepted, as a link that cannot be opened is reported by notices.
bool RoomClient::ConnectToRegionMaster(const std::string& regionCode)
{
    if (offline_) {
        if (state_ != ClientState::Disconnected)
            return Refuse(Operation::Connect, ErrorCode::NotAllowedInState);
        // Offline there is no region list to check against, so any code is accepted and the
        // session starts directly in the master state.
        region_ = regionCode;
        userId_ = "offline";
        state_ = ClientState::ConnectedToMaster;
        QueueNotice([](RoomListener& l) { l.OnConnectedToMaster(); });
        return true;
    }
    switch (state_) {
    case ClientState::Disconnected:
        pendingRegion_ = regionCode;
        StartNameServerConnection();
        return true;
    case ClientState::ConnectingToNameServer:
        pendingRegion_ = regionCode;
        return true;
    case ClientState::ConnectedToNameServer:
        StartMasterConnection(regionCode);
        return true;
    default:
        return Refuse(Operation::Connect, ErrorCode::NotAllowedInState);
    }
}

void RoomClient::StartNameServerConnection()
{
    // Dropped before the link opens, so PingRegions refuses until the new list has arrived.
    hasRegionList_ = false;
    regions_.clear();
    pingsStarted_ = false;
    state_ = ClientState::ConnectingToNameServer;
    // Each stage sets its own deadline. With a timeout of 5000, the name server and the master get
    // up to five seconds each, not five together.
    connectDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.connectTimeoutMs);
    if (!nameLink_.Open(settings_.nameServerHost, settings_.nameServerPort, settings_.connectTimeoutMs)) {
        Log("RoomClient: cannot reach name server " + settings_.nameServerHost);
        FailConnect(DisconnectCause::ExceptionOnConnect);
    }
}

void RoomClient::StartMasterConnection(const std::string& regionCode)
{
    pendingRegion_.reset();
    auto it = std::find_if(regions_.begin(), regions_.end(), [&](const Region& r) { return r.code == regionCode; });
    // The list is all that was needed from the name server. A loss still reported for this link is
    // ignored by OnLinkLost, because the state has moved on by then.
    nameLink_.Close();
    if (it == regions_.end()) {
        Log("RoomClient: region \"" + regionCode + "\" is not offered by the name server");
        FailConnect(DisconnectCause::InvalidRegion);
        return;
    }
    region_ = regionCode;
    state_ = ClientState::ConnectingToMaster;
    connectDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.connectTimeoutMs);
    if (!masterLink_.Open(settings_.nameServerHost, it->port, settings_.connectTimeoutMs)) {
        Log("RoomClient: cannot reach region master " + regionCode);
        FailConnect(DisconnectCause::ExceptionOnConnect);
    }
}

// Clears what belongs to the connection and tells nobody, so callers queue their notices after it.
// Notices already queued are kept, and a listener hears of earlier events before it hears of the
// end. The region list also stays, so regions can be pinged while disconnected.
void RoomClient::ResetSession()
{
    nameLink_.Close();
    masterLink_.Close();
    pendingRegion_.reset();
    inLobby_ = false;
    roomList_.clear();
    room_.reset();
    state_ = ClientState::Disconnected;
    // Whatever the old connection still had in the inbox belongs to a session that is gone.
    inbox_.clear();
}

// A failed attempt gives two notices in this order, so a listener that only follows the end of a
// session can rely on the second alone.
void RoomClient::FailConnect(DisconnectCause cause)
{
    ResetSession();
    QueueNotice([cause](RoomListener& l) { l.OnFailedToConnect(cause); });
    QueueNotice([cause](RoomListener& l) { l.OnDisconnected(cause); });
}

void RoomClient::Disconnect()
{
    if (state_ == ClientState::Disconnected)
        return;
    ResetSession();
    // The cause None sets a disconnect made on this side apart from a lost link.
    QueueNotice([](RoomListener& l) { l.OnDisconnected(DisconnectCause::None); });
}

bool RoomClient::PingRegions()
{
    // Depends on having a list, not on the state, so it also works once the name server link is
    // closed.
    if (offline_ || !hasRegionList_)
        return Refuse(Operation::PingRegions, ErrorCode::NotAllowedInState);
    pingsStarted_ = true;
    pinger_.Start(settings_.nameServerHost, regions_, settings_.pingTimeoutMs, settings_.pingTimeoutValue,
                  settings_.crcCheck);
    // Start polls once and may already have finished regions whose link would not open. Pump
    // copies the later results.
    regions_ = pinger_.Results();
    return true;
}

// ---------------------------------------------------------------- lobby

bool RoomClient::JoinLobby()
{
    if (offline_)
        return Refuse(Operation::JoinLobby, ErrorCode::NotAllowedInState, "offline mode has no lobby");
    if (state_ != ClientState::ConnectedToMaster)
        return Refuse(Operation::JoinLobby, ErrorCode::NotAllowedInState);
    // JoinedLobby is set only when LobbyJoined arrives; until then room requests are refused.
    state_ = ClientState::JoiningLobby;
    Send(Protocol::JoinLobby{});
    return true;
}

bool RoomClient::LeaveLobby()
{
    // Leaving has no waiting state: the client stays in JoinedLobby until LobbyLeft arrives, and
    // can still create or join a room meanwhile.
    if (!inLobby_ || state_ != ClientState::JoinedLobby)
        return Refuse(Operation::LeaveLobby, ErrorCode::NotAllowedInState);
    Send(Protocol::LeaveLobby{});
    return true;
}

// ---------------------------------------------------------------- rooms

bool RoomClient::CreateRoom(const RoomOptions& options)
{
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby)
        return Refuse(Operation::CreateRoom, ErrorCode::NotAllowedInState);
    if (auto error = CheckProperties(options.customProperties); !error.empty())
        return Refuse(Operation::CreateRoom, ErrorCode::InvalidArguments, error);
    // A count exactly at its limit is accepted.
    if (options.lobbyKeys.size() > Limits::MaxLobbyKeys || options.maxPlayers > Limits::MaxPlayersPerRoom)
        return Refuse(Operation::CreateRoom, ErrorCode::InvalidArguments);
    if (offline_) {
        Room room;
        room.name = OfflineRoomName;
        room.maxPlayers = options.maxPlayers;
        room.isVisible = options.isVisible;
        room.isOpen = options.isOpen;
        room.properties = options.customProperties;
        // With no server to hand out numbers, the one player is number 1, both local and master,
        // so code that asks for the master works unchanged offline.
        room.players.push_back(Player{1, nickName_, true, true});
        room.masterNumber = room.localNumber = 1;
        room_ = std::move(room);
        state_ = ClientState::Joined;
        QueueNotice([](RoomListener& l) { l.OnJoinedRoom(); });
        return true;
    }
    lobbyBeforeJoin_ = inLobby_;
    pendingJoin_ = Operation::CreateRoom;
    // inLobby_ is left set during the wait, because a refused join has to lead back to the lobby.
    state_ = ClientState::Joining;
    Send(Protocol::CreateRoom{options});
    return true;
}

bool RoomClient::JoinRoom(const std::string& roomName, const std::string& password)
{
    // Tested before the state, so offline the answer is RoomNotFound even inside the local room,
    // through the same notice a failed online join gives.
    if (offline_)
        return Refuse(Operation::JoinRoom, ErrorCode::RoomNotFound, "offline mode has no other rooms");
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby)
        return Refuse(Operation::JoinRoom, ErrorCode::NotAllowedInState);
    // An empty password is accepted, an empty room name is not. Lengths are counted in bytes.
    if (roomName.empty() || roomName.size() > Limits::MaxTextLength || password.size() > Limits::MaxTextLength)
        return Refuse(Operation::JoinRoom, ErrorCode::InvalidArguments);
    lobbyBeforeJoin_ = inLobby_;
    pendingJoin_ = Operation::JoinRoom;
    state_ = ClientState::Joining;
    Send(Protocol::JoinRoom{roomName, password});
    return true;
}

bool RoomClient::JoinRandomRoom(const Properties& expected, std::uint8_t maxPlayers)
{
    // A game that creates a room when no match is found can follow the same path offline, since
    // CreateRoom does work there.
    if (offline_)
        return Refuse(Operation::JoinRandomRoom, ErrorCode::NoMatchFound, "offline mode has no lobby");
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby)
        return Refuse(Operation::JoinRandomRoom, ErrorCode::NotAllowedInState);
    if (auto error = CheckProperties(expected); !error.empty())
        return Refuse(Operation::JoinRandomRoom, ErrorCode::InvalidArguments, error);
    lobbyBeforeJoin_ = inLobby_;
    pendingJoin_ = Operation::JoinRandomRoom;
    state_ = ClientState::Joining;
    Send(Protocol::JoinRandomRoom{expected, maxPlayers});
    return true;
}

bool RoomClient::LeaveRoom()
{
    if (state_ != ClientState::Joined)
        return Refuse(Operation::LeaveRoom, ErrorCode::NotAllowedInState);
    if (offline_) {
        // No lobby can be entered offline, so there is just one state to go back to.
        room_.reset();
        state_ = ClientState::ConnectedToMaster;
        QueueNotice([](RoomListener& l) { l.OnLeftRoom(); });
        return true;
    }
    // room_ is kept until RoomLeft arrives, so what the server relays before that is still applied
    // and delivered.
    state_ = ClientState::Leaving;
    Send(Protocol::LeaveRoom{});
    return true;
}

bool RoomClient::SetCustomProperties(const Properties& changed)
{
    // Leaving is accepted as well, because the room is still held until the server confirms the
    // leave.
    if (!room_ || (state_ != ClientState::Joined && state_ != ClientState::Leaving))
        return Refuse(Operation::SetProperties, ErrorCode::NotAllowedInState);
    if (auto error = CheckProperties(changed); !error.empty())
        return Refuse(Operation::SetProperties, ErrorCode::InvalidArguments, error);
    // Merged and counted in a copy, so a refusal leaves the room untouched. Existing keys are
    // overwritten and do not add to the count: 10 properties changed by one known and one new key
    // give 11, not 12.
    Properties merged = room_->properties;
    for (const auto& [key, value] : changed)
        merged[key] = value;
    if (merged.size() > Limits::MaxPropertiesPerRoom)
        return Refuse(Operation::SetProperties, ErrorCode::InvalidArguments, "too many properties");
    room_->properties = std::move(merged);
    // The writer's own listeners are told from here, without waiting for the server, and get only
    // the changed keys.
    QueueNotice([changed](RoomListener& l) { l.OnRoomPropertiesChanged(changed); });
    if (!offline_)
        Send(Protocol::SetProperties{changed});
    return true;
}

bool RoomClient::SetRoomVisible(bool visible)
{
    if (!room_ || state_ != ClientState::Joined)
        return Refuse(Operation::SetRoomFlags, ErrorCode::NotAllowedInState);
    room_->isVisible = visible;
    // The other flag is left without a value, so the message says nothing about it.
    if (!offline_)
        Send(Protocol::SetRoomFlags{visible, std::nullopt});
    return true;
}

bool RoomClient::SetRoomOpen(bool open)
{
    if (!room_ || state_ != ClientState::Joined)
        return Refuse(Operation::SetRoomFlags, ErrorCode::NotAllowedInState);
    room_->isOpen = open;
    if (!offline_)
        Send(Protocol::SetRoomFlags{std::nullopt, open});
    return true;
}

// ---------------------------------------------------------------- calls and events

Subscription RoomClient::AddReceiver(const std::string& name, CallHandler handler)
{
    const std::uint64_t id = registry_->nextId++;
    registry_->receivers[name].emplace_back(id, std::move(handler));
    // The subscription holds the registry weakly: it does not keep the handlers alive, and
    // releasing it after the client is gone does nothing.
    std::weak_ptr<Registry> weak = registry_;
    return Subscription([weak, name, id] {
        if (auto registry = weak.lock()) {
            auto it = registry->receivers.find(name);
            if (it == registry->receivers.end())
                return;
            std::erase_if(it->second, [id](const auto& entry) { return entry.first == id; });
            // Drops names without handlers, so the map does not grow with each scene's receivers.
            if (it->second.empty())
                registry->receivers.erase(it);
        }
    });
}

Subscription RoomClient::AddEventReceiver(EventHandler handler)
{
    const std::uint64_t id = registry_->nextId++;
    // Event handlers are not sorted by code; each one gets every event and has to test the code
    // itself.
    registry_->eventHandlers.emplace_back(id, std::move(handler));
    std::weak_ptr<Registry> weak = registry_;
    return Subscription([weak, id] {
        if (auto registry = weak.lock())
            std::erase_if(registry->eventHandlers, [id](const auto& entry) { return entry.first == id; });
    });
}

bool RoomClient::Call(const std::string& name, CallTarget target, std::vector<Value> arguments)
{
    if (!room_ || (state_ != ClientState::Joined && state_ != ClientState::Leaving))
        return Refuse(Operation::RemoteCall, ErrorCode::NotAllowedInState,
                      "remote call \"" + name + "\" outside a room");
    if (auto error = CheckCallArguments(name, arguments); !error.empty())
        return Refuse(Operation::RemoteCall, ErrorCode::InvalidArguments, error);
    // Sent before the local run, so that a call made by a local handler reaches the link after
    // this one.
    if (!offline_)
        Send(Protocol::SendCall{name, target, arguments});
    if (target == CallTarget::All) {
        const std::int32_t sender = room_->localNumber;
        // During a scene load the new receivers may not exist yet, so the local run waits in the
        // queue with its own copies, behind what was queued earlier. Otherwise the handlers have
        // run by the time Call returns.
        if (held_)
            Queue([this, sender, name, arguments] { DispatchCall(sender, name, arguments); });
        else
            DispatchCall(sender, name, arguments);
    }
    return true;
}

bool RoomClient::RaiseEvent(std::uint8_t code, std::span<const std::uint8_t> data, bool reliable)
{
    if (!room_ || state_ != ClientState::Joined)
        return Refuse(Operation::RaiseEvent, ErrorCode::NotAllowedInState);
    if (auto error = CheckEventSize(data.size()); !error.empty())
        return Refuse(Operation::RaiseEvent, ErrorCode::InvalidArguments, error);
    // An event is not run on this client, so offline the request succeeds without effect. The
    // reliable flag both travels in the message and decides how this packet is sent.
    if (!offline_)
        Send(Protocol::SendEvent{code, reliable, std::vector<std::uint8_t>(data.begin(), data.end())}, reliable);
    return true;
}

void RoomClient::DispatchCall(std::int32_t sender, const std::string& name, const std::vector<Value>& arguments)
{
    auto it = registry_->receivers.find(name);
    if (it == registry_->receivers.end() || it->second.empty()) {
        // The call is not kept for a receiver that registers later.
        Log("RoomClient: remote call \"" + name + "\" from player " + std::to_string(sender) +
            " has no receiver in this scene; dropped");
        return;
    }
    const auto handlers = it->second; // a receiver may unregister itself while it runs
    // Points at the caller's string, so a handler that wants the name after it returns has to copy
    // it.
    const CallContext context{sender, &name};
    // The copy is what is walked: a handler added during the run waits for the next call, and one
    // removed by another handler still gets this one.
    for (const auto& [id, handler] : handlers)
        handler(context, arguments);
}

void RoomClient::DispatchEvent(std::int32_t sender, std::uint8_t code, const std::vector<std::uint8_t>& data)
{
    // Copied because a handler may add or release event receivers while it runs. With no handlers
    // the event is dropped without a log line.
    const auto handlers = registry_->eventHandlers;
    for (const auto& [id, handler] : handlers)
        handler(sender, code, data);
}

// ---------------------------------------------------------------- scene load

bool RoomClient::LoadScene(const std::string& sceneName)
{
    if (!sceneLoader_)
        return Refuse(Operation::LoadScene, ErrorCode::NotAllowedInState, "no scene loader set");
    // Set before the loader runs, so nothing is delivered while one scene replaces the other. Pump
    // goes on reading the links, and messages collect in inbox_ in their order.
    held_ = true;
    sceneLoader_(sceneName);
    return true;
}

// Only lifts the hold. What has collected is delivered by the next Pump, or by the one still
// running if the load was started from a delivery.
void RoomClient::SceneStarted() { held_ = false; }

// ---------------------------------------------------------------- pump

void RoomClient::PollLink(EnetLink& link, Source source)
{
    // Only fills the inbox and leaves the state and room alone, which is why it may run during a
    // scene load.
    for (auto& event : link.Poll()) {
        switch (event.type) {
        case EnetLink::EventType::Connected:
            // Goes out on the link that has just connected, which may be the name server's, so
            // Send cannot be used here.
            link.Send(Protocol::Encode(Protocol::Hello{settings_.appId, settings_.gameVersion, nickName_},
                                       settings_.crcCheck),
                      true);
            break;
        case EnetLink::EventType::Received: {
            auto decoded = Protocol::Decode(event.data);
            if (!decoded.message) {
                Log("RoomClient: dropped a message from the server: " + decoded.error);
                break;
            }
            inbox_.push_back(InboxItem{source, std::move(decoded.message), 0, true});
            break;
        }
        case EnetLink::EventType::Disconnected:
            // Queued behind the messages received before it, so those are applied first. The
            // missing message is what tells Apply that the link was lost.
            inbox_.push_back(InboxItem{source, std::nullopt, event.disconnectData, event.wasConnected});
            break;
        }
    }
}

void RoomClient::CheckDeadline()
{
    // Also ends an attempt where the link connects but the Hello gets no answer, since the state
    // moves on only with a RegionList or a Welcome.
    const bool connecting = state_ == ClientState::ConnectingToNameServer || state_ == ClientState::ConnectingToMaster;
    if (connecting && std::chrono::steady_clock::now() >= connectDeadline_) {
        Log(std::string("RoomClient: no answer while ") + StateName(state_));
        FailConnect(DisconnectCause::ExceptionOnConnect);
    }
}

void RoomClient::Pump()
{
    // A handler may call Pump itself. The inner call returns at once, as it would otherwise
    // deliver later items in the middle of the current one; the outer loop gets to them.
    if (pumping_)
        return;
    pumping_ = true;
    if (nameLink_.IsOpen())
        PollLink(nameLink_, Source::NameServer);
    if (masterLink_.IsOpen())
        PollLink(masterLink_, Source::Master);
    if (pinger_.IsRunning()) {
        pinger_.Poll();
        regions_ = pinger_.Results();
    }
    // An answer may already be waiting, for instance during a scene load. Checking the deadline
    // then would reset the session and throw away an answer that had arrived.
    if (inbox_.empty())
        CheckDeadline();
    // Apply one relayed message at a time and deliver what it caused before the next, so a
    // listener always sees the room as it was when its notice happened.
    while (!held_) {
        // If one batch holds the join and the leave of player 2, OnPlayerEnteredRoom runs while 2
        // is in the room, and only then is the leave applied. The hold is tested before each step,
        // so a delivery that starts a scene load stops the loop right after itself.
        if (!deliveries_.empty()) {
            // Taken out before it runs, because a delivery may queue more and change the deque
            // under it.
            auto delivery = std::move(deliveries_.front());
            deliveries_.pop_front();
            delivery();
        } else if (!inbox_.empty()) {
            InboxItem item = std::move(inbox_.front());
            inbox_.pop_front();
            Apply(item);
        } else {
            break;
        }
    }
    pumping_ = false;
}

void RoomClient::Apply(InboxItem& item)
{
    if (!item.message) {
        OnLinkLost(item.source, item.disconnectData, item.wasConnected);
        return;
    }
    if (item.source == Source::NameServer)
        ApplyNameServer(item);
    else
        ApplyMaster(*item.message);
}

void RoomClient::ApplyNameServer(InboxItem& item)
{
    auto* list = std::get_if<Protocol::RegionList>(&*item.message);
    // Only the first list of an attempt counts; a later one would replace regions whose pings may
    // be running.
    if (!list || state_ != ClientState::ConnectingToNameServer)
        return;
    regions_.clear();
    for (const auto& entry : list->regions)
        regions_.push_back(Region{entry.code, entry.port, 0, false});
    hasRegionList_ = true;
    state_ = ClientState::ConnectedToNameServer;
    QueueNotice([regions = regions_](RoomListener& l) { l.OnRegionListReceived(regions); });
    if (pendingRegion_) {
        // A copy, because StartMasterConnection clears pendingRegion_ before it looks the code up.
        const std::string code = *pendingRegion_;
        // Queued behind the list notice, so listeners see the regions before the client moves on.
        // The state is tested again when it runs, since a listener may have disconnected or picked
        // a region in between.
        Queue([this, code] {
            if (state_ == ClientState::ConnectedToNameServer)
                StartMasterConnection(code);
        });
    }
}

void RoomClient::OnLinkLost(Source source, std::uint32_t data, bool wasConnected)
{
    // A loss matters only for the link the present state rests on. A name server loss read in
    // ConnectingToMaster makes both values false and is ignored.
    const bool established = source == Source::Master ? IsConnected() : state_ == ClientState::ConnectedToNameServer;
    const bool connecting = source == Source::Master ? state_ == ClientState::ConnectingToMaster
                                                     : state_ == ClientState::ConnectingToNameServer;
    if (!established && !connecting)
        return; // a link we had already left behind
    DisconnectCause cause;
    // A code that came with the disconnect wins. Without one, wasConnected decides: false gives
    // ExceptionOnConnect, true gives DisconnectByClientTimeout.
    if (data != 0)
        cause = CauseFromCode(data);
    else if (!wasConnected)
        cause = DisconnectCause::ExceptionOnConnect;
    else
        cause = DisconnectCause::DisconnectByClientTimeout;
    // Logged before the reset, after which the state would read Disconnected.
    Log(std::string("RoomClient: connection lost in state ") + StateName(state_) + ": " + CauseName(cause));
    if (connecting) {
        FailConnect(cause);
        return;
    }
    // A session that was established reports OnConnectionFailed where a failed attempt reports
    // OnFailedToConnect; both end with OnDisconnected.
    ResetSession();
    QueueNotice([cause](RoomListener& l) { l.OnConnectionFailed(cause); });
    QueueNotice([cause](RoomListener& l) { l.OnDisconnected(cause); });
}

// Changes the client's data first and then queues the notice with its own copy of what it reports,
// so the notice stays right if the data changes before it runs. Messages about a room that is no
// longer held are ignored without a log line, while a type with no branch here is logged.
void RoomClient::ApplyMaster(Protocol::Message& message)
{
    using namespace Protocol;
    if (auto* m = std::get_if<Welcome>(&message)) {
        if (state_ != ClientState::ConnectingToMaster)
            return;
        userId_ = m->userId;
        state_ = ClientState::ConnectedToMaster;
        QueueNotice([](RoomListener& l) { l.OnConnectedToMaster(); });
    } else if (std::holds_alternative<LobbyJoined>(message)) {
        inLobby_ = true;
        // In another state, such as Joining, only inLobby_ changes, and RestingState picks it up
        // later.
        if (state_ == ClientState::JoiningLobby || state_ == ClientState::ConnectedToMaster)
            state_ = ClientState::JoinedLobby;
        QueueNotice([](RoomListener& l) { l.OnJoinedLobby(); });
    } else if (std::holds_alternative<LobbyLeft>(message)) {
        if (!inLobby_)
            return;
        inLobby_ = false;
        roomList_.clear();
        // If a join was started after the leave request, the state stays Joining. Should that join
        // fail, RestingState gives ConnectedToMaster, as inLobby_ is false by then.
        if (state_ == ClientState::JoinedLobby)
            state_ = ClientState::ConnectedToMaster;
        QueueNotice([](RoomListener& l) { l.OnLeftLobby(); });
    } else if (auto* m = std::get_if<Protocol::RoomList>(&message)) {
        // Keeps roomList_ empty outside the lobby, even when a list arrives late.
        if (!inLobby_)
            return;
        roomList_ = std::move(m->rooms);
        QueueNotice([rooms = roomList_](RoomListener& l) { l.OnRoomListUpdate(rooms); });
    } else if (auto* m = std::get_if<RoomJoined>(&message)) {
        ApplyRoomJoined(*m);
    } else if (auto* m = std::get_if<OperationFailed>(&message)) {
        const std::int32_t code = m->code;
        const std::string text = m->message;
        Log(std::string("RoomClient: ") + OperationName(m->operation) + " failed: " + std::to_string(code) + " " +
            text);
        if (state_ == ClientState::Joining)
            state_ = RestingState();
        switch (m->operation) {
        case Operation::CreateRoom:
            QueueNotice([code, text](RoomListener& l) { l.OnCreateRoomFailed(code, text); });
            break;
        case Operation::JoinRoom:
            QueueNotice([code, text](RoomListener& l) { l.OnJoinRoomFailed(code, text); });
            break;
        case Operation::JoinRandomRoom:
            QueueNotice([code, text](RoomListener& l) { l.OnJoinRandomFailed(code, text); });
            break;
        default: {
            // A failed lobby entry or leave has to end its wait too, or room requests would stay
            // refused. After a failed leave the room is still held, so the state returns to
            // Joined.
            if (state_ == ClientState::JoiningLobby)
                state_ = RestingState();
            if (state_ == ClientState::Leaving)
                state_ = RestingState();
            const Operation op = m->operation;
            QueueNotice([op, code, text](RoomListener& l) { l.OnOperationFailed(op, code, text); });
        }
        }
    } else if (auto* m = std::get_if<PlayerJoined>(&message)) {
        // A number already in the room is ignored, so a repeated message adds no second entry.
        if (!room_ || room_->FindPlayer(m->number))
            return;
        room_->players.push_back(Player{m->number, m->nickName, false, false});
        RefreshPlayerFlags();
        // Looked up again because the sort may have moved it: when 2 joins players 1 and 3 it ends
        // up in the middle, and the last entry is 3.
        Player player = *room_->FindPlayer(m->number);
        QueueNotice([player](RoomListener& l) { l.OnPlayerEnteredRoom(player); });
    } else if (auto* m = std::get_if<PlayerLeft>(&message)) {
        ApplyPlayerLeft(*m);
    } else if (auto* m = std::get_if<PropertiesChanged>(&message)) {
        if (!room_)
            return;
        // Keys the message does not name keep their values.
        for (const auto& [key, value] : m->properties)
            room_->properties[key] = value;
        QueueNotice([changed = m->properties](RoomListener& l) { l.OnRoomPropertiesChanged(changed); });
    } else if (auto* m = std::get_if<RoomFlagsChanged>(&message)) {
        if (!room_)
            return;
        // Both flags are taken as sent and replace what a local write put there; listeners get no
        // notice.
        room_->isVisible = m->isVisible;
        room_->isOpen = m->isOpen;
    } else if (auto* m = std::get_if<CallReceived>(&message)) {
        if (!room_)
            return;
        // Runs the handlers here and not through the queue. Order still holds, because Pump
        // applies a message only once the queue is empty.
        DispatchCall(m->sender, m->name, m->arguments);
    } else if (auto* m = std::get_if<EventReceived>(&message)) {
        if (!room_)
            return;
        DispatchEvent(m->sender, m->code, m->data);
    } else if (auto* m = std::get_if<RoomLeft>(&message)) {
        if (!room_)
            return;
        // Not tied to Leaving, so the server can also end a stay that this client did not ask to
        // leave.
        room_.reset();
        inLobby_ = m->backInLobby;
        roomList_.clear();
        // Reads room_ and inLobby_, so both must be updated first. With backInLobby true it gives
        // JoinedLobby, and listeners hear OnLeftRoom and then OnJoinedLobby.
        state_ = RestingState();
        QueueNotice([](RoomListener& l) { l.OnLeftRoom(); });
        if (inLobby_)
            QueueNotice([](RoomListener& l) { l.OnJoinedLobby(); });
    } else if (auto* m = std::get_if<NickNameChanged>(&message)) {
        if (!room_)
            return;
        for (auto& p : room_->players)
            if (p.number == m->number)
                p.nickName = m->nickName;
    } else {
        Log(std::string("RoomClient: unexpected ") + TypeName(message) + " from the region master; dropped");
    }
}

void RoomClient::ApplyRoomJoined(Protocol::RoomJoined& joined)
{
    if (state_ != ClientState::Joining)
        return;
    if (inLobby_) {
        // Joining a room leaves the lobby.
        inLobby_ = false;
        roomList_.clear();
        // Queued before OnJoinedRoom, so a listener closes its lobby view before it opens the
        // room.
        QueueNotice([](RoomListener& l) { l.OnLeftLobby(); });
    }
    Room room;
    room.name = std::move(joined.name);
    room.maxPlayers = joined.maxPlayers;
    room.isVisible = joined.isVisible;
    room.isOpen = joined.isOpen;
    room.properties = std::move(joined.properties);
    room.players = std::move(joined.players);
    room.masterNumber = joined.masterNumber;
    room.localNumber = joined.localNumber;
    room_ = std::move(room);
    // Works on room_, so it has to come after the move above. Until it has run, the order and the
    // flags of the received players are not settled.
    RefreshPlayerFlags();
    state_ = ClientState::Joined;
    QueueNotice([](RoomListener& l) { l.OnJoinedRoom(); });
}

void RoomClient::ApplyPlayerLeft(const Protocol::PlayerLeft& left)
{
    if (!room_)
        return;
    auto it = std::find_if(room_->players.begin(), room_->players.end(),
                           [&](const Player& p) { return p.number == left.number; });
    if (it == room_->players.end())
        return;
    // Copied before the erase, so the notice can still say who left.
    Player gone = *it;
    room_->players.erase(it);
    // Compared before masterNumber is overwritten. With players 1, 2, 3 and master 1, a message
    // with number 1 and masterNumber 2 gives true, and OnMasterClientSwitched for 2 comes before
    // OnPlayerLeftRoom for 1.
    const bool masterChanged = left.masterNumber != room_->masterNumber;
    room_->masterNumber = left.masterNumber;
    RefreshPlayerFlags();
    // The copy predates the new master and could still carry the flag.
    gone.isMaster = false;
    if (masterChanged) {
        if (const Player* master = room_->FindPlayer(left.masterNumber)) {
            Player newMaster = *master;
            QueueNotice([newMaster](RoomListener& l) { l.OnMasterClientSwitched(newMaster); });
        }
    }
    QueueNotice([gone](RoomListener& l) { l.OnPlayerLeftRoom(gone); });
}

} // namespace Brenso::Rooms
