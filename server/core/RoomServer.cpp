// The room service's event loop and message handling.
#include "server/core/RoomServer.h"

#include <algorithm>
#include <iostream>

#include <enet/enet.h>
#include <sys/socket.h>

#include "platform/rooms/DisconnectCause.h"
#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/EnetResendPolicy.h"
#include "platform/rooms/Limits.h"
#include "platform/rooms/Validation.h"

namespace Brenso::Server {

using namespace Rooms;
using namespace Rooms::Protocol;

namespace {

// Serves every port from one thread. A pass of RunOnce waits for datagrams, turns ENet's events
// into connections and decoded messages, checks deadlines, sends due lobby lists and flushes each
// host that has something to send. A peer's data points at its Connection, which holds a raw
// pointer to its room; rooms and lobbies name their members by connection id instead, looked up
// again for each send. Start must succeed before passes do anything. A kicked connection stays in
// the table, marked closing, until ENet reports its departure.
std::string PeerAddress(const ENetPeer* peer)
{
    char host[64] = {};
    enet_address_get_host_ip(&peer->address, host, sizeof host);
    return std::string(host) + ":" + std::to_string(peer->address.port);
}

// A missing password counts as valid, so this can check a whole property set, whether it is a new
// room's or just the keys of one change.
bool PasswordIsText(const Properties& properties)
{
    auto it = properties.find(PasswordKey);
    return it == properties.end() || it->second.IsText() || it->second.IsNone(); // none: no password
}

// Room traffic is a few small messages a tick; a peer holding more than this undelivered is flooding.
constexpr std::size_t WaitingDataPerPeer = 8 * Limits::MaxMessageBytes;
// Every peer slot may send a datagram at the same moment (a region's clients reconnecting after a
// restart all do): the socket holds one small datagram, with the kernel's overhead, per slot.
// ENet's own 256 KB drops most of a thousand connection requests, and each dropped one costs its
// client ENet's next resend, seconds later. The system's limit caps what is asked for.
constexpr std::size_t ReceiveBufferPerPeer = 2048;
// How often the connection deadlines are looked at; far below any deadline. Resend timeouts are
// capped as often: a doubled timeout capped within the cap of its resend fires as if at once.
constexpr auto DeadlineCheckInterval = std::chrono::milliseconds(100);
static_assert(DeadlineCheckInterval < std::chrono::milliseconds(EnetResendPolicy::MaxResendTimeoutMs));
// A host with nothing arriving is still serviced this often, for its resends, pings and timeouts;
// a host with traffic is serviced on every pass that finds its socket readable.
constexpr auto TimerServiceInterval = std::chrono::milliseconds(5);

// Asks for a receive buffer of `wanted` bytes and returns what the system granted.
std::size_t WidenReceiveBuffer(ENetHost* host, std::size_t wanted)
{
    // The bound keeps the request within an int however many slots are configured. A refused
    // request is not checked here: the size read back below tells what is in force.
    const int asked = static_cast<int>(std::min<std::size_t>(wanted, 1 << 30));
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, asked);
    int granted = 0;
    socklen_t length = sizeof granted;
    if (getsockopt(host->socket, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0)
        return wanted;
    // Linux reports twice the size asked for: the other half is its own bookkeeping.
    return static_cast<std::size_t>(granted) / 2;
}

// Each expected key must exist in the room with an equal value, and further room properties are
// ignored. With nothing expected, every room matches.
bool Matches(const ServerRoom& room, const Properties& expected)
{
    for (const auto& [key, value] : expected) {
        auto it = room.properties.find(key);
        if (it == room.properties.end() || !(it->second == value))
            return false;
    }
    return true;
}

} // namespace

RoomServer::Connection::Connection() : budget(Limits::MessagesPerSecond, Limits::MessageBurst) {}

// The generator that names rooms is seeded anew for each server, so names do not repeat from one
// run to the next in the same order.
RoomServer::RoomServer(ServerOptions options) : options_(std::move(options)), random_(std::random_device{}()) {}

RoomServer::~RoomServer() { Stop(); }

void RoomServer::Log(const std::string& line) const
{
    if (options_.log)
        options_.log(line);
    else
        std::cerr << "brenso-server: " << line << std::endl;
}

// Counts the rooms of all lobbies, hidden and closed ones included.
std::size_t RoomServer::RoomCount() const
{
    std::size_t n = 0;
    for (const auto& [key, lobby] : lobbies_)
        n += lobby.rooms.size();
    return n;
}

// Opens one host for the name server and one per region. Index 0 is the name server and region i
// sits at index i + 1, on the port of the same offset: with port 5000 and regions eu and us, the
// hosts listen on 5000, 5001 and 5002. Connection::hostIndex and the region list sent to clients
// rely on this order.
bool RoomServer::Start(std::string& error)
{
    if (!EnsureEnetInitialized()) {
        error = "cannot initialise ENet";
        return false;
    }
    ENetAddress address{};
    // A numeric address is tried first; only when that fails is the text looked up as a host name.
    if (enet_address_set_host_ip(&address, options_.bindAddress.c_str()) != 0 &&
        enet_address_set_host(&address, options_.bindAddress.c_str()) != 0) {
        error = "bad bind address " + options_.bindAddress;
        return false;
    }
    for (std::size_t i = 0; i <= options_.regions.size(); ++i) {
        address.port = static_cast<enet_uint16>(options_.port + i);
        ENetHost* host = enet_host_create(&address, options_.maxConnectionsPerHost, 1, 0, 0);
        if (!host) {
            error = "cannot listen on " + options_.bindAddress + ":" + std::to_string(address.port);
            // Closes the hosts already opened for earlier ports, so a failed start leaves none
            // listening.
            Stop();
            return false;
        }
        // A packet is refused while its fragments arrive, not after it has been put together:
        // nothing legitimate is larger than one message.
        host->maximumPacketSize = Limits::MaxMessageBytes;
        host->maximumWaitingData = WaitingDataPerPeer;
        // ENet counts the peers of one address against this and ignores further connection
        // requests from it.
        host->duplicatePeers = options_.maxConnectionsPerAddress;
        // ENet's 256 KB stays the lower bound: it covers 128 slots at 2048 bytes each, while 2000
        // slots ask for 4,096,000 bytes.
        const std::size_t wanted =
            std::max<std::size_t>(ENET_HOST_RECEIVE_BUFFER_SIZE, options_.maxConnectionsPerHost * ReceiveBufferPerPeer);
        if (const std::size_t granted = WidenReceiveBuffer(host, wanted); granted < wanted)
            Log("port " + std::to_string(address.port) + " holds " + std::to_string(granted / 1024) +
                " KB of arriving datagrams, not the " + std::to_string(wanted / 1024) +
                " KB its connections need at once (the system caps it: net.core.rmem_max)");
        hosts_.push_back(host);
        // Runs parallel to hosts_: both grow and are cleared together, as one index serves both.
        flushPending_.push_back(false);
    }
    std::string line = "name server on " + options_.bindAddress + ":" + std::to_string(options_.port);
    for (std::size_t i = 0; i < options_.regions.size(); ++i)
        line += ", " + options_.regions[i] + " on " + std::to_string(options_.port + i + 1);
    Log(line);
    return true;
}

// Does nothing without open hosts, so the destructor may follow an explicit Stop, and a Start that
// failed on its first port logs no "stopped".
void RoomServer::Stop()
{
    if (hosts_.empty())
        return;
    for (auto& [id, c] : connections_)
        if (c->peer) {
            c->peer->data = nullptr;
            // Sends the notice at once, without waiting for an acknowledgement, and raises no
            // disconnect event. HandleDisconnect therefore does not run for these peers, and the
            // tables are cleared below instead.
            enet_peer_disconnect_now(c->peer, static_cast<enet_uint32>(DisconnectCause::DisconnectByServerLogic));
        }
    for (ENetHost* host : hosts_) {
        enet_host_flush(host);
        enet_host_destroy(host);
    }
    hosts_.clear();
    flushPending_.clear();
    connections_.clear();
    lobbies_.clear();
    Log("stopped");
}

// One pass of the loop. The order matters: arriving messages are handled before deadlines are
// judged, so a hello read in this pass still counts, and the flush comes last so that replies,
// kicks and lobby lists of the same pass leave together.
void RoomServer::RunOnce(int timeoutMs)
{
    if (hosts_.empty())
        return;
    using Clock = std::chrono::steady_clock;
    // Wait for traffic, but no longer than until the hosts' timers are due.
    const auto timersDueIn = TimerServiceInterval - (Clock::now() - lastTimerService_);
    // Rounded up, because a wait cut to whole milliseconds would end before the timers are due. If
    // they were serviced 3.2 ms ago, 1.8 ms remain and the wait is 2 ms, or less if timeoutMs is
    // smaller. Overdue timers make it 0, a mere look at the sockets.
    const auto waitMs = std::clamp<std::int64_t>(std::chrono::ceil<std::chrono::milliseconds>(timersDueIn).count(), 0,
                                                 std::max(0, timeoutMs));
    ENetSocketSet set;
    ENET_SOCKETSET_EMPTY(set);
    ENetSocket maxSocket = 0;
    for (ENetHost* host : hosts_) {
        ENET_SOCKETSET_ADD(set, host->socket);
        maxSocket = std::max(maxSocket, host->socket);
    }
    // After a timeout or an error the set says nothing reliable about the sockets. Emptied, it
    // leaves only the timers to decide whether a host is serviced.
    if (enet_socketset_select(maxSocket, &set, nullptr, static_cast<enet_uint32>(waitMs)) <= 0)
        ENET_SOCKETSET_EMPTY(set);
    const auto now = Clock::now();
    // Decided with the time after the wait, which may itself have brought the timers due.
    const bool timersDue = now - lastTimerService_ >= TimerServiceInterval;
    if (timersDue)
        lastTimerService_ = now;
    // A host is walked peer by peer on every service: one with nothing arriving is left alone
    // until its timers are due.
    for (std::size_t i = 0; i < hosts_.size(); ++i)
        if (timersDue || ENET_SOCKETSET_CHECK(set, hosts_[i]->socket))
            ServiceHost(i);
    EnforceDeadlines();
    FlushLobbies();
    for (std::size_t i = 0; i < hosts_.size(); ++i)
        if (flushPending_[i]) {
            // Many messages to one host in a pass cost a single flush, which lets ENet put them
            // into shared datagrams.
            flushPending_[i] = false;
            enet_host_flush(hosts_[i]);
        }
}

void RoomServer::ServiceHost(std::size_t hostIndex)
{
    ENetHost* host = hosts_[hostIndex];
    ENetEvent event;
    // One service reads what the socket holds (up to ENet's batch); the events it queued are then
    // taken without walking the peers again. A service that stops at a connection or a departure
    // has not sent the acknowledgements of what it read: the flush after the pass does.
    if (enet_host_service(host, &event, 0) <= 0)
        return;
    flushPending_[hostIndex] = true;
    // The service call has already delivered the first event, so it is handled before the queue is
    // asked for the next.
    do {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            HandleConnect(hostIndex, event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            HandleDisconnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            HandleReceive(event.peer, event.packet->data, event.packet->dataLength);
            // A received packet belongs to the receiver. HandleReceive works on the packet's own
            // bytes, so it must have finished before they are freed.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    } while (enet_host_check_events(host, &event) > 0);
}

// Looks at the deadlines at most once per interval, so a timeout can take effect about 100 ms
// late. Kick leaves the connection in the table, which is why the loop below may call it while
// iterating.
void RoomServer::EnforceDeadlines()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDeadlineCheck_ < DeadlineCheckInterval)
        return;
    lastDeadlineCheck_ = now;
    for (auto& [id, c] : connections_)
        if (c->peer)
            EnetResendPolicy::CapResends(c->peer);
    // A handshake that is never acknowledged holds a slot for ENet's default 30 s or more: here it
    // ends within the handshake timeout. ENet resets such a peer without any event.
    for (ENetHost* host : hosts_)
        for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer)
            if ((peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                 peer->state == ENET_PEER_STATE_CONNECTION_PENDING) &&
                peer->timeoutMaximum != options_.handshakeTimeoutMs) {
                // With minimum and maximum equal, the peer is given up at that age whatever its
                // round trip time. Once the handshake completes, HandleConnect replaces both with
                // the peer timeout.
                peer->timeoutMinimum = options_.handshakeTimeoutMs;
                peer->timeoutMaximum = options_.handshakeTimeoutMs;
            }
    const auto hello = std::chrono::milliseconds(options_.helloTimeoutMs);
    const auto idle = std::chrono::milliseconds(options_.idleTimeoutMs);
    for (auto& [id, c] : connections_) {
        if (c->closing || !c->peer)
            continue;
        std::string reason;
        // The hello deadline runs from the connection's start, so pings do not extend it. The idle
        // deadline runs from the last message of any kind, so pings do. It also ends name server
        // connections that linger after their region list, since those never enter a lobby or
        // room.
        if (!c->helloDone && now - c->connectedAt >= hello)
            reason = "no hello within " + std::to_string(options_.helloTimeoutMs) + " ms";
        else if (c->helloDone && !c->room && !c->inLobby && now - c->lastHeardAt >= idle)
            reason = "idle outside a room for " + std::to_string(options_.idleTimeoutMs) + " ms";
        if (reason.empty())
            continue;
        // A silent peer would not acknowledge the goodbye either: do not wait long for it.
        enet_peer_timeout(c->peer, 0, options_.handshakeTimeoutMs, options_.handshakeTimeoutMs);
        Kick(*c, static_cast<std::uint32_t>(DisconnectCause::DisconnectByServerLogic), reason);
    }
}

// ---------------------------------------------------------------- connections

void RoomServer::HandleConnect(std::size_t hostIndex, ENetPeer* peer)
{
    auto c = std::make_unique<Connection>();
    // Each connection gets a fresh id from a counter. Rooms and lobbies keep that id, so one left
    // over from a closed connection finds nothing rather than the next client on the same peer
    // slot.
    c->id = nextConnectionId_++;
    c->peer = peer;
    c->hostIndex = hostIndex;
    c->address = PeerAddress(peer);
    c->connectedAt = c->lastHeardAt = std::chrono::steady_clock::now();
    // The Connection stays at this address when its unique_ptr moves into the table below. The
    // pointer must be cleared before the entry is erased, as HandleDisconnect does.
    peer->data = c.get();
    EnetResendPolicy::SetTimeouts(peer, options_.peerTimeoutMs, options_.peerTimeoutMs);
    Log("connection " + std::to_string(c->id) + " from " + c->address + " on " +
        (hostIndex == 0 ? std::string("name server") : options_.regions[hostIndex - 1]));
    connections_.emplace(c->id, std::move(c));
}

// The only place where a single connection is erased, whether the client left, timed out or was
// kicked earlier. After a kick the room and lobby removals find nothing left to do.
void RoomServer::HandleDisconnect(ENetPeer* peer)
{
    auto* connection = static_cast<Connection*>(peer->data);
    if (!connection)
        return;
    peer->data = nullptr;
    Connection& c = *connection;
    // Cleared before the removals, so that nothing is sent to a peer that has gone.
    c.peer = nullptr;
    RemoveFromRoom(c);
    RemoveFromLobby(c);
    Log("connection " + std::to_string(c.id) + " closed");
    connections_.erase(c.id);
}

// Starts a disconnect without finishing it: the goodbye has to be acknowledged or time out before
// ENet raises the event that erases the connection. Until then, messages from it are ignored and
// none are sent to it.
void RoomServer::Kick(Connection& c, std::uint32_t cause, const std::string& reason)
{
    if (c.closing || !c.peer)
        return;
    // Set before the room is told, so the departing client is already out of reach, and a repeated
    // kick returns at the top.
    c.closing = true;
    Log("connection " + std::to_string(c.id) + " disconnected: " + reason);
    RemoveFromRoom(c);
    RemoveFromLobby(c);
    // ENet throws away whatever is still queued for the peer, so an answer given just before a
    // kick may not arrive.
    enet_peer_disconnect(c.peer, cause);
    flushPending_[c.hostIndex] = true;
}

// Counts a message that a well-behaved client would not send. With a limit of 10, the tenth one
// kicks. The connection may be closing when this returns, so callers stop handling the message.
void RoomServer::Offence(Connection& c, const std::string& reason)
{
    ++c.offences;
    Log("dropped a message from connection " + std::to_string(c.id) + ": " + reason);
    if (c.offences >= options_.offencesBeforeDisconnect)
        Kick(c, static_cast<std::uint32_t>(DisconnectCause::DisconnectByServerLogic), "too many bad messages");
}

// On success ENet owns the packet. On failure ownership stays with the caller: SendTo destroys the
// packet itself, while a shared one is left to the SharedPackets destructor.
bool RoomServer::Post(Connection& c, ENetPacket* packet)
{
    if (enet_peer_send(c.peer, 0, packet) != 0)
        return false;
    flushPending_[c.hostIndex] = true;
    return true;
}

// Unreliable traffic is relayed unsequenced, as clients send it: it never waits behind a resend.
void RoomServer::SendTo(Connection& c, const Message& message, bool reliable)
{
    if (!c.peer || c.closing)
        return;
    // One reusable buffer per framing, with and without checksum. ENet copies the bytes when it
    // creates the packet, so the next message may overwrite the buffer at once.
    auto& frame = frames_[c.crc ? 1 : 0];
    EncodeInto(message, c.crc, frame);
    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!Post(c, packet))
        enet_packet_destroy(packet);
}

// Turns a stored id into a connection that can still be sent to, or null once it has gone or is
// closing. The pointer holds only until that connection is erased, so keep the id, not the
// pointer.
RoomServer::Connection* RoomServer::Reachable(std::uint64_t id)
{
    auto it = connections_.find(id);
    if (it == connections_.end() || !it->second->peer || it->second->closing)
        return nullptr;
    return it->second.get();
}

// Encodes a message once per framing, however many receive it: 12 members with checksums and 7
// without cost two encodings, not 19. The packet is reused unseen, so one SharedPackets must serve
// one message and one reliability. The receiver must come from Reachable, as its peer is not
// checked here.
void RoomServer::SendShared(Connection& to, const Message& message, bool reliable, SharedPackets& shared)
{
    ENetPacket*& packet = shared.packets[to.crc ? 1 : 0];
    if (!packet) {
        auto& frame = frames_[to.crc ? 1 : 0];
        EncodeInto(message, to.crc, frame);
        packet = enet_packet_create(frame.data(), frame.size(),
                                    reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    }
    Post(to, packet);
}

RoomServer::SharedPackets::~SharedPackets()
{
    // Each send that succeeded holds a reference, and ENet frees the packet with the last of them.
    // A count of zero means no send took it. This can be read here because no host is serviced or
    // flushed between the sends and this point.
    for (ENetPacket* packet : packets)
        if (packet && packet->referenceCount == 0)
            enet_packet_destroy(packet);
}

// Sends to all members but one, usually the client that caused the message. A send that fails is
// skipped and the rest still get theirs.
void RoomServer::SendToRoom(ServerRoom& room, std::uint64_t except, const Message& message, bool reliable)
{
    SharedPackets shared;
    for (const auto& member : room.members)
        if (member.connection != except)
            if (Connection* to = Reachable(member.connection))
                SendShared(*to, message, reliable, shared);
}

// Tells the client that its request was refused. Unlike Offence this does not count towards a
// disconnect, since an honest client can meet a full room or a late request.
void RoomServer::Fail(Connection& c, Operation operation, ErrorCode code)
{
    SendTo(c, OperationFailed{operation, static_cast<std::int32_t>(code), ErrorMessage(code)});
}

// Passes each message through a row of gates, cheapest first. Ping and Hello are taken before the
// hello check, everything else needs a finished hello, and a region's messages are refused on the
// name server.
void RoomServer::HandleReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size)
{
    auto* connection = static_cast<Connection*>(peer->data);
    if (!connection || connection->closing)
        return;
    Connection& c = *connection;
    const auto now = std::chrono::steady_clock::now();
    c.lastHeardAt = now;
    // The budget is charged before decoding, so a flood costs little work; each message beyond it
    // is an offence as well.
    if (!c.budget.Take(now)) {
        Offence(c, "over the message rate");
        return;
    }
    // Another protocol version ends the connection at once, as nothing after that byte could be
    // read, and the cause tells the client why. An empty packet has no version byte and is left to
    // Decode.
    if (size >= 1 && data[0] != Version) {
        Kick(c, static_cast<std::uint32_t>(DisconnectCause::InvalidAuthentication),
             "protocol version " + std::to_string(data[0]));
        return;
    }
    Decoded decoded = Decode(std::span<const std::uint8_t>(data, size));
    if (!decoded.message) {
        Offence(c, decoded.error);
        return;
    }
    Message& message = *decoded.message;
    if (auto* ping = std::get_if<Ping>(&message)) {
        // Answers use the framing of the client's latest Ping or Hello; other messages do not
        // change it.
        c.crc = decoded.withCrc;
        SendTo(c, Pong{ping->token});
        return;
    }
    if (auto* hello = std::get_if<Hello>(&message)) {
        c.crc = decoded.withCrc;
        OnHello(c, *hello);
        return;
    }
    if (!c.helloDone) {
        Offence(c, std::string(TypeName(message)) + " before hello");
        return;
    }
    if (c.hostIndex == 0) {
        Offence(c, std::string(TypeName(message)) + " sent to the name server");
        return;
    }
    OnMasterMessage(c, message);
}

// Completes the handshake. The name server answers with the regions and their ports, a region with
// a user id. The lobby key is set here once, as a second hello is refused, so a connection stays
// in the same lobby for as long as it lives.
void RoomServer::OnHello(Connection& c, const Hello& m)
{
    if (c.helloDone) {
        Offence(c, "second hello");
        return;
    }
    if (m.appId.empty() || m.gameVersion.empty()) {
        Kick(c, static_cast<std::uint32_t>(DisconnectCause::InvalidAuthentication),
             "hello without application id or version");
        return;
    }
    c.helloDone = true;
    c.nickName = m.nickName;
    if (c.hostIndex == 0) {
        RegionList list;
        for (std::size_t i = 0; i < options_.regions.size(); ++i)
            list.regions.push_back({options_.regions[i], static_cast<std::uint16_t>(options_.port + i + 1)});
        SendTo(c, list);
        return;
    }
    // A separator that cannot occur in the parts keeps "a|b" + "c" apart from "a" + "b|c".
    c.lobbyKey = m.appId + '\x1f' + m.gameVersion + '\x1f' + options_.regions[c.hostIndex - 1];
    SendTo(c, Welcome{"user-" + std::to_string(c.id)});
}

// Picks the handler by message type at compile time, so each branch is compiled just for the type
// that fits its handler. Types that a client has no business sending to a region end in the last
// branch as offences. The message is not const because OnSendEvent moves the payload out of it.
void RoomServer::OnMasterMessage(Connection& c, Message& message)
{
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, JoinLobby>)
                OnJoinLobby(c);
            else if constexpr (std::is_same_v<T, LeaveLobby>)
                OnLeaveLobby(c);
            else if constexpr (std::is_same_v<T, CreateRoom>)
                OnCreateRoom(c, m);
            else if constexpr (std::is_same_v<T, JoinRoom>)
                OnJoinRoom(c, m);
            else if constexpr (std::is_same_v<T, JoinRandomRoom>)
                OnJoinRandomRoom(c, m);
            else if constexpr (std::is_same_v<T, LeaveRoom>)
                OnLeaveRoom(c);
            else if constexpr (std::is_same_v<T, SetProperties>)
                OnSetProperties(c, m);
            else if constexpr (std::is_same_v<T, SetRoomFlags>)
                OnSetRoomFlags(c, m);
            else if constexpr (std::is_same_v<T, SendCall>)
                OnSendCall(c, m);
            else if constexpr (std::is_same_v<T, SendEvent>)
                OnSendEvent(c, m);
            else if constexpr (std::is_same_v<T, SetNickName>)
                OnSetNickName(c, m);
            else
                Offence(c, std::string("unexpected ") + TypeName(message));
        },
        message);
}

// ---------------------------------------------------------------- lobby

void RoomServer::AddToLobby(Connection& c)
{
    Lobby& lobby = LobbyOf(c);
    lobby.members.insert(c.id);
    c.inLobby = true;
}

// Does nothing outside the lobby, so it can be called on every path that leaves one.
void RoomServer::RemoveFromLobby(Connection& c)
{
    if (!c.inLobby)
        return;
    auto it = lobbies_.find(c.lobbyKey);
    if (it != lobbies_.end())
        it->second.members.erase(c.id);
    c.inLobby = false;
}

void RoomServer::OnJoinLobby(Connection& c)
{
    if (c.room || c.inLobby) {
        Fail(c, Operation::JoinLobby, ErrorCode::NotAllowedInState);
        return;
    }
    AddToLobby(c);
    SendTo(c, LobbyJoined{});
    // The newcomer needs the list now: FlushLobbies sends one only after a room has changed.
    SendRoomList(c, LobbyOf(c));
}

void RoomServer::OnLeaveLobby(Connection& c)
{
    if (!c.inLobby) {
        Fail(c, Operation::LeaveLobby, ErrorCode::NotAllowedInState);
        return;
    }
    RemoveFromLobby(c);
    SendTo(c, LobbyLeft{});
}

void RoomServer::SendRoomList(Connection& c, const Lobby& lobby)
{
    RoomList list;
    for (const auto& room : lobby.rooms)
        if (room->isVisible && list.rooms.size() < Limits::MaxRoomsPerLobby)
            list.rooms.push_back(room->LobbyEntry());
    SendTo(c, list);
}

// Sends the full list to the members of each changed lobby, at most once per interval. With an
// interval of 500 ms, changes 100 ms and 300 ms after the last list go out together on the first
// pass after 500 ms.
void RoomServer::FlushLobbies()
{
    const auto now = std::chrono::steady_clock::now();
    const auto interval = std::chrono::milliseconds(options_.lobbyUpdateIntervalMs);
    for (auto& [key, lobby] : lobbies_) {
        if (!lobby.dirty || now - lobby.lastSent < interval)
            continue;
        // Cleared even when nobody is in the lobby: whoever joins later gets a current list from
        // OnJoinLobby.
        lobby.dirty = false;
        lobby.lastSent = now;
        if (lobby.members.empty())
            continue;
        RoomList list;
        for (const auto& room : lobby.rooms)
            if (room->isVisible && list.rooms.size() < Limits::MaxRoomsPerLobby)
                list.rooms.push_back(room->LobbyEntry());
        SharedPackets shared;
        for (std::uint64_t id : lobby.members)
            if (Connection* to = Reachable(id))
                SendShared(*to, list, true, shared);
    }
}

// ---------------------------------------------------------------- rooms

std::string RoomServer::NewRoomName(const Lobby& lobby)
{
    // Eight hex digits use the low 32 bits, lowest four first: bits ending in 0x2A give a name
    // that starts "room-a2". A name needs to be unique only within its lobby, where OnJoinRoom
    // looks it up.
    static constexpr char Digits[] = "0123456789abcdef";
    for (;;) {
        std::uint64_t bits = random_();
        std::string name = "room-";
        for (int i = 0; i < 8; ++i, bits >>= 4)
            name += Digits[bits & 0xF];
        const bool taken =
            std::any_of(lobby.rooms.begin(), lobby.rooms.end(), [&](const auto& room) { return room->name == name; });
        if (!taken)
            return name;
    }
}

// The common end of creating, joining and random joining. It checks nothing itself: the callers
// have made sure that the client is in no room and may enter this one.
void RoomServer::EnterRoom(Connection& c, ServerRoom& room)
{
    // Read before RemoveFromLobby clears the flag; OnLeaveRoom uses it to put the client back.
    c.lobbyBeforeRoom = c.inLobby;
    RemoveFromLobby(c);
    c.room = &room;
    // Numbers are not handed out again: if players 1, 2 and 3 are present and 2 leaves, the next
    // to join is 4.
    c.number = room.nextNumber++;
    room.members.push_back(RoomMember{c.id, c.number, c.nickName});
    // Zero stands for no master yet, so the first to enter, the room's creator, becomes master.
    if (room.masterNumber == 0)
        room.masterNumber = c.number;
    RoomJoined joined;
    joined.name = room.name;
    joined.maxPlayers = room.maxPlayers;
    joined.isVisible = room.isVisible;
    joined.isOpen = room.isOpen;
    joined.localNumber = c.number;
    joined.masterNumber = room.masterNumber;
    // The newcomer is already a member and finds itself in this list, which is why PlayerJoined
    // goes to the others only.
    for (const auto& member : room.members)
        joined.players.push_back(Player{member.number, member.nickName, false, false});
    joined.properties = room.SharedProperties();
    SendToRoom(room, c.id, PlayerJoined{c.number, c.nickName});
    SendTo(c, joined);
    LobbyOf(c).dirty = true;
    Log("connection " + std::to_string(c.id) + " joined room " + room.name + " as player " + std::to_string(c.number));
}

// Takes the client out of its room, if any, and tells those who remain. An emptied room is
// destroyed, so no room outlives its last member and the members' raw room pointers stay valid.
void RoomServer::RemoveFromRoom(Connection& c)
{
    ServerRoom* room = c.room;
    if (!room)
        return;
    c.room = nullptr;
    std::erase_if(room->members, [&](const RoomMember& m) { return m.connection == c.id; });
    Lobby& lobby = LobbyOf(c);
    lobby.dirty = true;
    Log("connection " + std::to_string(c.id) + " left room " + room->name);
    if (room->members.empty()) {
        Log("room " + room->name + " closed");
        // This frees the room, so its name is logged first and nothing may use it afterwards.
        std::erase_if(lobby.rooms, [&](const auto& r) { return r.get() == room; });
        return;
    }
    // If master 1 leaves players 4 and 2 behind, 2 takes over. When someone else leaves, the
    // master stays and PlayerLeft repeats the same number.
    if (room->masterNumber == c.number) {
        // The earliest remaining player becomes master; members learn it with the departure.
        room->masterNumber =
            std::min_element(room->members.begin(), room->members.end(), [](const auto& a, const auto& b) {
                return a.number < b.number;
            })->number;
    }
    SendToRoom(*room, c.id, PlayerLeft{c.number, room->masterNumber});
}

// Checks everything before it builds the room, so a refused request leaves the client where it
// was, lobby included.
void RoomServer::OnCreateRoom(Connection& c, const CreateRoom& m)
{
    if (c.room) {
        Fail(c, Operation::CreateRoom, ErrorCode::AlreadyInRoom);
        return;
    }
    const auto& options = m.options;
    // A password that is no text (nor none) would show the lock yet let every password in.
    if (!CheckProperties(options.customProperties).empty() || options.maxPlayers > Limits::MaxPlayersPerRoom ||
        !PasswordIsText(options.customProperties)) {
        Fail(c, Operation::CreateRoom, ErrorCode::InvalidArguments);
        return;
    }
    Lobby& lobby = LobbyOf(c);
    // Hidden rooms count towards the limit too, though the lists leave them out.
    if (lobby.rooms.size() >= Limits::MaxRoomsPerLobby) {
        Fail(c, Operation::CreateRoom, ErrorCode::RoomLimitReached);
        return;
    }
    auto room = std::make_unique<ServerRoom>();
    room->name = NewRoomName(lobby);
    // Zero means the client named no limit, and the room gets the largest size allowed.
    room->maxPlayers =
        options.maxPlayers == 0 ? static_cast<std::uint8_t>(Limits::MaxPlayersPerRoom) : options.maxPlayers;
    room->isVisible = options.isVisible;
    room->isOpen = options.isOpen;
    room->properties = options.customProperties;
    room->lobbyKeys = options.lobbyKeys;
    // Taken before the move, which leaves `room` empty; the room itself does not move.
    ServerRoom& ref = *room;
    lobby.rooms.push_back(std::move(room));
    Log("room " + ref.name + " created by connection " + std::to_string(c.id) + " for " +
        std::to_string(ref.maxPlayers) + " players" + (ref.Password().empty() ? "" : " with a password"));
    // The creator skips the tests of OnJoinRoom, so it can enter a room it created closed.
    EnterRoom(c, ref);
}

// Joins by name, which also reaches hidden rooms. The checks run in a fixed order and the first to
// fail is reported: a wrong password for a full room yields RoomFull.
void RoomServer::OnJoinRoom(Connection& c, const JoinRoom& m)
{
    if (c.room) {
        Fail(c, Operation::JoinRoom, ErrorCode::AlreadyInRoom);
        return;
    }
    Lobby& lobby = LobbyOf(c);
    auto it = std::find_if(lobby.rooms.begin(), lobby.rooms.end(), [&](const auto& r) { return r->name == m.name; });
    if (it == lobby.rooms.end())
        return Fail(c, Operation::JoinRoom, ErrorCode::RoomNotFound);
    ServerRoom& room = **it;
    if (!room.isOpen)
        return Fail(c, Operation::JoinRoom, ErrorCode::RoomClosed);
    if (room.IsFull())
        return Fail(c, Operation::JoinRoom, ErrorCode::RoomFull);
    // A room without a password accepts whatever password the client sends along.
    if (room.Password() != m.password && !room.Password().empty()) {
        Log("connection " + std::to_string(c.id) + " gave a wrong password for room " + room.name);
        return Fail(c, Operation::JoinRoom, ErrorCode::PasswordIncorrect);
    }
    EnterRoom(c, room);
}

// Takes the first room that fits, in order of creation, so older rooms fill up before newer ones.
void RoomServer::OnJoinRandomRoom(Connection& c, const JoinRandomRoom& m)
{
    if (c.room)
        return Fail(c, Operation::JoinRandomRoom, ErrorCode::AlreadyInRoom);
    Lobby& lobby = LobbyOf(c);
    for (const auto& room : lobby.rooms) {
        // A room with a password is only ever joined by name with that password.
        if (!room->isOpen || !room->isVisible || room->IsFull() || !room->Password().empty())
            continue;
        // The size must match exactly: a request for 4 players passes over a room for 8 even with
        // places left. Zero accepts any size.
        if (m.maxPlayers != 0 && room->maxPlayers != m.maxPlayers)
            continue;
        if (!Matches(*room, m.expected))
            continue;
        EnterRoom(c, *room);
        return;
    }
    Fail(c, Operation::JoinRandomRoom, ErrorCode::NoMatchFound);
}

void RoomServer::OnLeaveRoom(Connection& c)
{
    if (!c.room)
        return Fail(c, Operation::LeaveRoom, ErrorCode::NotAllowedInState);
    RemoveFromRoom(c);
    // Only a client that entered from the lobby returns to it. RoomLeft tells it which of the two
    // happened, and the fresh list follows after that.
    const bool backInLobby = c.lobbyBeforeRoom;
    c.lobbyBeforeRoom = false;
    if (backInLobby)
        AddToLobby(c);
    SendTo(c, RoomLeft{backInLobby});
    if (backInLobby)
        SendRoomList(c, LobbyOf(c));
}

void RoomServer::OnSetProperties(Connection& c, const SetProperties& m)
{
    if (!c.room)
        return Fail(c, Operation::SetProperties, ErrorCode::NotAllowedInState);
    ServerRoom& room = *c.room;
    // Merged into a copy, so a refused change leaves the room as it was. The limit applies to the
    // merged keys: 10 present and 3 sent, 2 of them known, make 11.
    Properties merged = room.properties;
    for (const auto& [key, value] : m.properties)
        merged[key] = value;
    if (merged.size() > Limits::MaxPropertiesPerRoom || !PasswordIsText(m.properties))
        return Fail(c, Operation::SetProperties, ErrorCode::InvalidArguments);
    room.properties = std::move(merged);
    Properties shared = m.properties;
    // Members do not receive the password. A change of nothing else sends them no message.
    shared.erase(PasswordKey);
    if (!shared.empty())
        SendToRoom(room, c.id, PropertiesChanged{c.number, shared});
    // The lobby is told only of keys the room's creator chose to show there, so frequent changes
    // to other properties cause no new lists.
    const bool lobbyVisible = std::any_of(m.properties.begin(), m.properties.end(), [&](const auto& entry) {
        return std::find(room.lobbyKeys.begin(), room.lobbyKeys.end(), entry.first) != room.lobbyKeys.end();
    });
    if (lobbyVisible)
        LobbyOf(c).dirty = true;
}

void RoomServer::OnSetRoomFlags(Connection& c, const SetRoomFlags& m)
{
    if (!c.room)
        return Fail(c, Operation::SetRoomFlags, ErrorCode::NotAllowedInState);
    ServerRoom& room = *c.room;
    // A flag missing from the message keeps its value; the members are sent both flags as they now
    // stand.
    if (m.isVisible)
        room.isVisible = *m.isVisible;
    if (m.isOpen)
        room.isOpen = *m.isOpen;
    SendToRoom(room, c.id, RoomFlagsChanged{room.isVisible, room.isOpen});
    LobbyOf(c).dirty = true;
}

void RoomServer::OnSendCall(Connection& c, const SendCall& m)
{
    if (!c.room)
        return Fail(c, Operation::RemoteCall, ErrorCode::NotAllowedInState);
    if (!CheckCallArguments(m.name, m.arguments).empty())
        return Offence(c, "bad remote call");
    // The sender runs a call to All itself; everyone else gets it with the sender's real number.
    SendToRoom(*c.room, c.id, CallReceived{c.number, m.name, m.arguments});
}

void RoomServer::OnSendEvent(Connection& c, SendEvent& m)
{
    if (!c.room)
        return Fail(c, Operation::RaiseEvent, ErrorCode::NotAllowedInState);
    // Passes on the sender's choice of reliability. An event sent unreliably may be lost or
    // overtake an earlier one on the way to each member.
    SendToRoom(*c.room, c.id, EventReceived{c.number, m.code, std::move(m.data)}, m.reliable);
}

// Works in and out of a room. The room keeps its own copy of the name for later joiners, so both
// copies must change together.
void RoomServer::OnSetNickName(Connection& c, const SetNickName& m)
{
    c.nickName = m.nickName;
    if (!c.room)
        return;
    for (auto& member : c.room->members)
        if (member.connection == c.id)
            member.nickName = m.nickName;
    SendToRoom(*c.room, c.id, NickNameChanged{c.number, m.nickName});
}

} // namespace Brenso::Server
