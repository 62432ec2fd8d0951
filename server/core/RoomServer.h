// The room service: one name server and one region master per region, each an ENet host on its own
// port, all served from one thread. Lobbies are kept apart per application id, game version and
// region. Nothing a client sends is trusted: every message is decoded with bounds checks, counted
// against a rate budget, and checked against the sender's state; the sender of every relayed call,
// event and property change is the connection's own player number.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rooms/Protocol.h"
#include "server/core/MessageBudget.h"
#include "server/core/ServerOptions.h"
#include "server/core/ServerRoom.h"

struct _ENetHost;
struct _ENetPacket;
struct _ENetPeer;

namespace Brenso::Server {

class RoomServer {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds every port; false (with the reason) when one is taken or the address is bad.
    bool Start(std::string& error);
    // Waits up to timeoutMs for traffic, then handles all of it.
    void RunOnce(int timeoutMs);
    // Tells every client and closes every port.
    void Stop();

    const ServerOptions& Options() const { return options_; }
    std::size_t ConnectionCount() const { return connections_.size(); }
    std::size_t RoomCount() const;

private:
    struct Lobby {
        std::vector<std::unique_ptr<ServerRoom>> rooms; // creation order
        std::set<std::uint64_t> members;
        bool dirty = false;
        std::chrono::steady_clock::time_point lastSent{};
    };
    struct Connection {
        std::uint64_t id = 0;
        _ENetPeer* peer = nullptr;
        std::size_t hostIndex = 0; // 0: name server; i: region i - 1
        std::string address;
        bool helloDone = false;
        bool crc = false;
        std::string lobbyKey;
        std::string nickName;
        bool inLobby = false;
        bool lobbyBeforeRoom = false;
        ServerRoom* room = nullptr;
        std::int32_t number = 0;
        MessageBudget budget;
        int offences = 0;
        bool closing = false; // kicked: nothing more is read from it
        std::chrono::steady_clock::time_point connectedAt;
        std::chrono::steady_clock::time_point lastHeardAt; // the last message, of any kind
        Connection();
    };

    void Log(const std::string& line) const;
    // Handles what one host has received: at most one socket read's worth, so no port starves.
    void ServiceHost(std::size_t hostIndex);
    void HandleConnect(std::size_t hostIndex, _ENetPeer* peer);
    void HandleDisconnect(_ENetPeer* peer);
    void HandleReceive(_ENetPeer* peer, const std::uint8_t* data, std::size_t size);
    void Offence(Connection& c, const std::string& reason);
    void Kick(Connection& c, std::uint32_t cause, const std::string& reason);
    // Queues a packet for the connection; false (the packet still the caller's) when ENet refused it.
    bool Post(Connection& c, _ENetPacket* packet);
    void SendTo(Connection& c, const Rooms::Protocol::Message& message, bool reliable = true);
    // One message on its way to several connections: encoded once per CRC choice, into one packet
    // that all their queues share (ENet counts its references). Frees what nobody took.
    struct SharedPackets {
        _ENetPacket* packets[2] = {nullptr, nullptr}; // without and with CRC
        SharedPackets() = default;
        SharedPackets(const SharedPackets&) = delete;
        SharedPackets& operator=(const SharedPackets&) = delete;
        ~SharedPackets();
    };
    void SendShared(Connection& to, const Rooms::Protocol::Message& message, bool reliable, SharedPackets& shared);
    void SendToRoom(ServerRoom& room, std::uint64_t except, const Rooms::Protocol::Message& message,
                    bool reliable = true);
    // The connection while it can still be sent to.
    Connection* Reachable(std::uint64_t id);
    void Fail(Connection& c, Rooms::Operation operation, Rooms::ErrorCode code);
    // Closes connections past their hello or idle deadline, hurries half-open handshakes and caps
    // the resend timeouts of what is in flight.
    void EnforceDeadlines();

    void OnHello(Connection& c, const Rooms::Protocol::Hello& m);
    void OnMasterMessage(Connection& c, Rooms::Protocol::Message& message);
    void OnJoinLobby(Connection& c);
    void OnLeaveLobby(Connection& c);
    void OnCreateRoom(Connection& c, const Rooms::Protocol::CreateRoom& m);
    void OnJoinRoom(Connection& c, const Rooms::Protocol::JoinRoom& m);
    void OnJoinRandomRoom(Connection& c, const Rooms::Protocol::JoinRandomRoom& m);
    void OnLeaveRoom(Connection& c);
    void OnSetProperties(Connection& c, const Rooms::Protocol::SetProperties& m);
    void OnSetRoomFlags(Connection& c, const Rooms::Protocol::SetRoomFlags& m);
    void OnSendCall(Connection& c, const Rooms::Protocol::SendCall& m);
    void OnSendEvent(Connection& c, Rooms::Protocol::SendEvent& m);
    void OnSetNickName(Connection& c, const Rooms::Protocol::SetNickName& m);

    void EnterRoom(Connection& c, ServerRoom& room);
    void RemoveFromRoom(Connection& c);
    void RemoveFromLobby(Connection& c);
    void AddToLobby(Connection& c);
    void SendRoomList(Connection& c, const Lobby& lobby);
    void FlushLobbies();
    Lobby& LobbyOf(const Connection& c) { return lobbies_[c.lobbyKey]; }
    std::string NewRoomName(const Lobby& lobby);

    ServerOptions options_;
    std::vector<_ENetHost*> hosts_;  // 0: name server, then the regions in order
    std::vector<bool> flushPending_; // per host: packets were queued since its last flush
    // Every peer's data points at its connection while it lives.
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::vector<std::uint8_t> frames_[2]; // encoding buffers of a relay, without and with CRC
    std::map<std::string, Lobby> lobbies_;
    std::uint64_t nextConnectionId_ = 1;
    std::chrono::steady_clock::time_point lastDeadlineCheck_{};
    std::chrono::steady_clock::time_point lastTimerService_{};
    std::mt19937_64 random_;
};

} // namespace Brenso::Server
