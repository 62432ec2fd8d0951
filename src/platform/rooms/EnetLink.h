// One client connection over ENet: a host of its own with one peer, serviced without blocking from
// the caller's thread. The room client uses one for the name server, one for the region master and
// one per region ping.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace Brenso::Rooms {

class EnetLink {
public:
    enum class EventType { Connected, Received, Disconnected };
    struct Event {
        EventType type = EventType::Received;
        std::vector<std::uint8_t> data;   // Received
        std::uint32_t disconnectData = 0; // Disconnected: the code the other side gave, 0 for none
        bool wasConnected = false;        // Disconnected: the link had been up
    };

    EnetLink() = default;
    ~EnetLink();
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Starts connecting; false when the address cannot be resolved or no host could be made.
    // timeoutMs bounds the connection attempt; once connected, the other side is given up after
    // timeoutMs of unanswered resends and at the latest twice that of silence.
    bool Open(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs);
    void Send(std::span<const std::uint8_t> frame, bool reliable);
    // Everything that happened since the last poll, in order.
    std::vector<Event> Poll();
    // Tells the other side and drops the link.
    void Close();

    bool IsOpen() const { return host_ != nullptr; }
    bool IsConnected() const { return connected_; }
    std::uint32_t RoundTripMs() const;

private:
    void Destroy();

    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    std::uint32_t timeoutMs_ = 0;
};

} // namespace Brenso::Rooms
