// ENet client connection.
#include "platform/rooms/EnetLink.h"

#include <enet/enet.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/EnetResendPolicy.h"
#include "platform/rooms/Limits.h"

namespace Brenso::Rooms {

namespace {
constexpr std::size_t ChannelCount = 1; // one channel: order holds across calls, events and properties
}

EnetLink::~EnetLink() { Close(); }

bool EnetLink::Open(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs)
{
    Close();
    if (!EnsureEnetInitialized())
        return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0)
        return false;
    address.port = port;
    host_ = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    if (!host_)
        return false;
    // A server (or anything posing as one) cannot make the client put together more than a message.
    host_->maximumPacketSize = Limits::MaxMessageBytes;
    peer_ = enet_host_connect(host_, &address, ChannelCount, 0);
    if (!peer_) {
        Destroy();
        return false;
    }
    enet_peer_timeout(peer_, 0, timeoutMs, timeoutMs);
    timeoutMs_ = timeoutMs;
    return true;
}

void EnetLink::Send(std::span<const std::uint8_t> frame, bool reliable)
{
    if (!peer_ || !connected_)
        return;
    // Unreliable traffic is unsequenced: it never waits behind a reliable packet being resent.
    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (enet_peer_send(peer_, 0, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(host_);
}

std::vector<EnetLink::Event> EnetLink::Poll()
{
    std::vector<Event> events;
    if (!host_)
        return events;
    ENetEvent e;
    while (host_ && enet_host_service(host_, &e, 0) > 0) {
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
            connected_ = true;
            // The attempt had timeoutMs in all; the link now rides out a bad second or two.
            EnetResendPolicy::SetTimeouts(peer_, timeoutMs_, 2 * timeoutMs_);
            events.push_back({EventType::Connected, {}, 0, true});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            events.push_back({EventType::Received,
                              std::vector<std::uint8_t>(e.packet->data, e.packet->data + e.packet->dataLength), 0,
                              true});
            enet_packet_destroy(e.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            events.push_back({EventType::Disconnected, {}, e.data, connected_});
            peer_ = nullptr;
            Destroy();
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    if (peer_)
        EnetResendPolicy::CapResends(peer_);
    return events;
}

void EnetLink::Close()
{
    if (!host_)
        return;
    if (peer_) {
        enet_peer_disconnect_now(peer_, 0);
        enet_host_flush(host_);
        peer_ = nullptr;
    }
    Destroy();
}

std::uint32_t EnetLink::RoundTripMs() const { return peer_ && connected_ ? peer_->roundTripTime : 0; }

void EnetLink::Destroy()
{
    if (host_)
        enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
    connected_ = false;
}

} // namespace Brenso::Rooms
