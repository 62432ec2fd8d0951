// SNTP client request over a connected IPv4 UDP socket.
#include "game/services/NetworkTime.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

namespace {

// Asks a time server for the current time and converts the answer to a system clock value. Query
// resolves the host, connects a UDP socket, sends one request and waits for one answer within the
// receive time-out; the two timestamp words then pass through TimestampMilliseconds and
// FromMillisecondsSince1900. Failures leave as exceptions, and the two small owner types release
// the socket and the address list on the way out.
constexpr std::size_t PacketSize = 48;
constexpr std::uint8_t ClientRequest = 0x1B; // leap indicator 0, version 3, mode 3 (client)
// 1900-01-01 to 1970-01-01.
constexpr std::uint64_t UnixEpochSince1900Ms = 2208988800ULL * 1000ULL;

// Owns the descriptor and closes it on every exit from Query, thrown ones included; a copy would
// close the same descriptor twice, so copying is deleted.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList()
    {
        if (list)
            ::freeaddrinfo(list);
    }
};

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

std::uint32_t ReadBigEndian(const std::uint8_t* bytes)
{
    // Each byte is widened before its shift: a plain byte promotes to int, where 0x80 or more
    // shifted by 24 would reach the sign bit.
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

} // namespace

NetworkTime::Server NetworkTime::ConfiguredServer()
{
    Server server;
    server.host = Engine::Settings::GetString(HostKey, DefaultHost);
    int port = Engine::Settings::GetInt(PortKey, DefaultPort);
    // The range is checked before narrowing, since a stored 70000 would otherwise wrap to port
    // 4464; values out of range fall back to the default port.
    server.port = (port > 0 && port <= 65535) ? std::uint16_t(port) : std::uint16_t(DefaultPort);
    return server;
}

std::uint64_t NetworkTime::TimestampMilliseconds(std::uint32_t seconds, std::uint32_t fraction)
{
    // The fraction counts 2^-32 seconds: 0x80000000 * 1000 >> 32 gives 500 ms. The product needs
    // 64 bits, and the shift rounds down.
    return std::uint64_t(seconds) * 1000ULL + ((std::uint64_t(fraction) * 1000ULL) >> 32);
}

std::chrono::system_clock::time_point NetworkTime::FromMillisecondsSince1900(std::uint64_t milliseconds)
{
    // Signed on both sides, so a time before 1970 comes out negative instead of wrapping;
    // 2208988801500 gives 1500 ms after the Unix epoch.
    auto sinceUnix = std::chrono::milliseconds(std::int64_t(milliseconds) - std::int64_t(UnixEpochSince1900Ms));
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceUnix));
}

std::chrono::system_clock::time_point NetworkTime::Query(const Server& server)
{
    std::array<std::uint8_t, PacketSize> buffer{};
    buffer[0] = ClientRequest;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    AddressList addresses;
    int resolved = ::getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &addresses.list);
    if (resolved != 0 || !addresses.list)
        throw std::runtime_error("cannot resolve time server \"" + server.host + "\": " + ::gai_strerror(resolved));
    const addrinfo& first = *addresses.list;

    Socket socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (socket.Get() < 0)
        ThrowErrno("time server socket");
    // Connecting a UDP socket sends nothing; it fixes the peer, so send and recv need no address
    // and datagrams from other senders are not delivered.
    if (::connect(socket.Get(), first.ai_addr, first.ai_addrlen) != 0)
        ThrowErrno("time server connect");
    timeval timeout{};
    // Split into whole seconds and microseconds: 2500 ms becomes 2 s and 500000 us. A time-out of
    // zero would make recv wait without limit.
    timeout.tv_sec = server.receiveTimeout.count() / 1000;
    timeout.tv_usec = (server.receiveTimeout.count() % 1000) * 1000;
    if (::setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        ThrowErrno("time server time-out");
    if (::send(socket.Get(), buffer.data(), buffer.size(), 0) != ssize_t(buffer.size()))
        ThrowErrno("time server send");
    ssize_t received = ::recv(socket.Get(), buffer.data(), buffer.size(), 0);
    if (received < 0) {
        // An expired SO_RCVTIMEO shows up as one of these codes; it is rethrown as timed_out so
        // callers can tell it from other socket errors.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throw std::system_error(std::make_error_code(std::errc::timed_out), "time server receive");
        ThrowErrno("time server receive");
    }
    // A short answer has no transmit timestamp; reading zeros would report the year 1900.
    if (std::size_t(received) < PacketSize)
        throw std::runtime_error("time server answer too short (" + std::to_string(received) + " bytes)");

    // The transmit timestamp fills the last eight bytes of the packet, seconds first and then the
    // fraction.
    std::uint32_t seconds = ReadBigEndian(&buffer[40]);
    std::uint32_t fraction = ReadBigEndian(&buffer[44]);
    return FromMillisecondsSince1900(TimestampMilliseconds(seconds, fraction));
}

} // namespace Brenso::Game::Manager
