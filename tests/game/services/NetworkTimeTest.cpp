// The SNTP query against a loopback responder: the request it sends, the time it reads back,
// the configured server, and the failures it raises (time-out, short answer).
#include <array>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/platform/engine/EngineFixture.h"
#include "game/services/Funcs.h"
#include "game/services/NetworkTime.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

namespace {

using namespace std::chrono;

// Answers one request on a free loopback port with `answerBytes` bytes (0: stays silent).
class LoopbackResponder {
public:
    // The socket is bound before the thread starts, so Port() is valid once the constructor
    // returns, and a request sent before the thread reaches recvfrom waits in the socket's queue.
    LoopbackResponder(std::uint32_t seconds, std::uint32_t fraction, size_t answerBytes = 48)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Binding with port 0 lets the system choose a free port; getsockname reads the choice
        // back in network byte order.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Limits the wait for a request to two seconds, so the thread ends and the destructor's
        // join returns even when no query is sent.
        timeval wait{2, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // The constructor's arguments are captured by copy because the thread outlives the call;
        // members are reached through `this`.
        thread_ = std::thread([=, this] {
            std::array<std::uint8_t, 64> request{};
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            ssize_t n =
                ::recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n <= 0)
                return;
            // Stored before the answer goes out, so a test that has received its answer reads the
            // finished values.
            requestBytes_ = int(n);
            firstByte_ = request[0];
            if (answerBytes == 0)
                return;
            std::array<std::uint8_t, 48> answer{};
            // Bytes 40 to 47 of an NTP packet hold the transmit timestamp, seconds then fraction,
            // high byte first. For i = 0 the shift is 24, so a fraction of 0x80000000 starts with
            // the byte 0x80.
            for (int i = 0; i < 4; ++i) {
                answer[40 + i] = std::uint8_t(seconds >> (24 - 8 * i));
                answer[44 + i] = std::uint8_t(fraction >> (24 - 8 * i));
            }
            ::sendto(fd_, answer.data(), answerBytes, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        });
    }
    ~LoopbackResponder()
    {
        // The thread uses the socket until it ends, so it is joined before the socket is closed.
        thread_.join();
        ::close(fd_);
    }
    std::uint16_t Port() const { return port_; }
    int RequestBytes() const { return requestBytes_; }
    int FirstByte() const { return firstByte_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<int> requestBytes_{0};
    std::atomic<int> firstByte_{0};
    std::thread thread_;
};

// 2024-01-01 00:00:00 UTC in NTP seconds (since 1900) and in Unix seconds.
constexpr std::uint32_t NewYearNtp = 3913056000u;
// The two epochs lie 2208988800 seconds apart: 3913056000 - 2208988800 = 1704067200.
constexpr std::int64_t NewYearUnix = 1704067200;

NetworkTime::Server Loopback(std::uint16_t port, milliseconds timeout = milliseconds(3000))
{
    return NetworkTime::Server{"127.0.0.1", port, timeout};
}

TEST(NetworkTime, ReadsTheTransmitTimestampOfTheAnswer)
{
    LoopbackResponder responder(NewYearNtp, 0x80000000u); // plus half a second
    auto time = NetworkTime::Query(Loopback(responder.Port()));
    // The fraction counts units of 1/2^32 second, so 0x80000000 is 500 ms.
    EXPECT_EQ(duration_cast<milliseconds>(time.time_since_epoch()).count(), NewYearUnix * 1000 + 500);
    EXPECT_EQ(responder.RequestBytes(), 48);
    // 0x1B is 00 011 011 in bits: no leap warning, NTP version 3, client mode.
    EXPECT_EQ(responder.FirstByte(), 0x1B);
}

TEST(NetworkTime, MillisecondsOfTimestamps)
{
    struct Case {
        std::uint32_t seconds, fraction;
        std::uint64_t milliseconds;
    };
    // The largest fraction is cut down to 999 ms and not rounded up to the next second. The
    // largest seconds value gives 4294967295000 ms, which needs the 64-bit result.
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 0x80000000u, 1500}, Case{0, 0xFFFFFFFFu, 999}, Case{0xFFFFFFFFu, 0, 4294967295000ull}})
        EXPECT_EQ(NetworkTime::TimestampMilliseconds(c.seconds, c.fraction), c.milliseconds) << c.seconds;
}

TEST(NetworkTime, SilentServerTimesOutWithTheConfiguredLimit)
{
    LoopbackResponder responder(NewYearNtp, 0, 0);
    auto start = steady_clock::now();
    try {
        NetworkTime::Query(Loopback(responder.Port(), milliseconds(150)));
        FAIL() << "a silent server gave a time";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::make_error_code(std::errc::timed_out));
    }
    auto waited = steady_clock::now() - start;
    // The lower bound allows 10 ms of timer slack below the 150 ms limit. The upper bound stays
    // under the 3000 ms default, so a query that ignored its own limit would fail here.
    EXPECT_GE(waited, milliseconds(140));
    EXPECT_LT(waited, milliseconds(1500));
}

TEST(NetworkTime, ShortAnswerIsAnErrorNotTheYear1900)
{
    // Twenty bytes end before the timestamp at offset 40, so there is no time to read from the
    // answer.
    LoopbackResponder responder(NewYearNtp, 0, 20);
    EXPECT_THROW(NetworkTime::Query(Loopback(responder.Port())), std::runtime_error);
}

class NetworkTimeSettingsTest : public Engine::Testing::EngineFixture {};

TEST_F(NetworkTimeSettingsTest, FuncsAsksTheServerNamedInTheStoredSettings)
{
    // Nothing is stored yet, so these lines check the defaults.
    EXPECT_EQ(NetworkTime::ConfiguredServer().host, NetworkTime::DefaultHost);
    EXPECT_EQ(NetworkTime::ConfiguredServer().port, 123);
    EXPECT_EQ(NetworkTime::ConfiguredServer().receiveTimeout, milliseconds(3000));
    // The extra 60 seconds set this answer apart from the one in the first test.
    LoopbackResponder responder(NewYearNtp + 60, 0);
    // Funcs::GetNetworkTime takes no server argument, so the stored host and port are the only way
    // to lead it to the responder.
    Engine::Settings::SetString(NetworkTime::HostKey, "127.0.0.1");
    Engine::Settings::SetInt(NetworkTime::PortKey, responder.Port());
    auto time = Funcs::GetNetworkTime();
    EXPECT_EQ(duration_cast<seconds>(time.time_since_epoch()).count(), NewYearUnix + 60);
}

} // namespace

} // namespace Brenso::Game::Manager
