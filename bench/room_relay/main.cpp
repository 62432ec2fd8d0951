// Relay latency of brenso-server against a bare ENet relay measured in the same run: clients in
// two-player rooms each raise a timestamped event 30 times a second; the partner records how long
// it took. Prints p50 and p99 of both, the latency the room service adds, and the server's CPU
// seconds per 1,000 client-seconds. Loopback only; stops by itself.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <enet/enet.h>
#include <pthread.h>
#include <time.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/EnetLink.h"
#include "platform/rooms/RoomClient.h"
#include "server/core/ServerThread.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Config {
    int clients = 200; // an even number: two per room
    double seconds = 10.0;
    double rate = 30.0; // events per client and second
    int threads = 4;    // client threads
};

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds(pthread_t thread)
{
    clockid_t clock;
    if (pthread_getcpuclockid(thread, &clock) != 0)
        return 0.0;
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Result {
    std::vector<double> latenciesMs;
    double serverCpuSeconds = 0.0;
    double clientSeconds = 0.0;
    double Percentile(double p) const
    {
        if (latenciesMs.empty())
            return 0.0;
        auto sorted = latenciesMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
    }
};

// Runs the send/receive loop over `count` clients split across threads. Each client is driven by
// the three callbacks: pump (returns received timestamps), send(timestamp).
template <typename Client>
void DriveClients(std::vector<std::unique_ptr<Client>>& clients, const Config& config, Result& result)
{
    std::mutex mutex;
    std::vector<std::thread> workers;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(config.seconds);
    const auto interval = std::chrono::duration<double>(1.0 / config.rate);
    for (int t = 0; t < config.threads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<double> local;
            std::vector<Clock::time_point> nextSend;
            std::mt19937 random(static_cast<unsigned>(t));
            std::uniform_real_distribution<double> jitter(0.0, 1.0);
            std::vector<Client*> mine;
            for (std::size_t i = static_cast<std::size_t>(t); i < clients.size();
                 i += static_cast<std::size_t>(config.threads)) {
                mine.push_back(clients[i].get());
                nextSend.push_back(start + std::chrono::duration_cast<Clock::duration>(interval * jitter(random)));
            }
            while (Clock::now() < end) {
                for (std::size_t i = 0; i < mine.size(); ++i) {
                    for (std::int64_t sentAt : mine[i]->Pump())
                        local.push_back(static_cast<double>(NowNs() - sentAt) * 1e-6);
                    if (Clock::now() >= nextSend[i]) {
                        mine[i]->Send(NowNs());
                        nextSend[i] += std::chrono::duration_cast<Clock::duration>(interval);
                    }
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // Drain what is still in flight.
            const auto drainEnd = Clock::now() + std::chrono::milliseconds(300);
            while (Clock::now() < drainEnd)
                for (auto* c : mine)
                    for (std::int64_t sentAt : c->Pump())
                        local.push_back(static_cast<double>(NowNs() - sentAt) * 1e-6);
            std::lock_guard lock(mutex);
            result.latenciesMs.insert(result.latenciesMs.end(), local.begin(), local.end());
        });
    }
    for (auto& w : workers)
        w.join();
    result.clientSeconds = static_cast<double>(clients.size()) * config.seconds;
}

// ---------------------------------------------------------------- bare ENet relay

struct BareClient {
    Brenso::Rooms::EnetLink link;
    std::vector<std::int64_t> Pump()
    {
        std::vector<std::int64_t> got;
        for (auto& e : link.Poll())
            if (e.type == Brenso::Rooms::EnetLink::EventType::Received && e.data.size() == 8) {
                std::int64_t t;
                std::memcpy(&t, e.data.data(), 8);
                got.push_back(t);
            }
        return got;
    }
    void Send(std::int64_t now)
    {
        std::uint8_t bytes[8];
        std::memcpy(bytes, &now, 8);
        link.Send(bytes, true);
    }
};

Result RunBare(const Config& config)
{
    Result result;
    Brenso::Rooms::EnsureEnetInitialized();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ENetHost* host = nullptr;
    std::mt19937 random(std::random_device{}());
    for (int i = 0; i < 50 && !host; ++i) {
        address.port = static_cast<enet_uint16>(std::uniform_int_distribution<int>(20000, 60000)(random));
        host = enet_host_create(&address, static_cast<size_t>(config.clients + 8), 1, 0, 0);
    }
    if (!host)
        return result;
    std::atomic<bool> stop{false};
    std::thread server([&] {
        std::vector<ENetPeer*> peers;
        while (!stop) {
            ENetEvent e;
            if (enet_host_service(host, &e, 1) <= 0)
                continue;
            do {
                if (e.type == ENET_EVENT_TYPE_CONNECT) {
                    e.peer->data = reinterpret_cast<void*>(peers.size());
                    peers.push_back(e.peer);
                } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    const auto index = reinterpret_cast<std::size_t>(e.peer->data);
                    const std::size_t partner = index ^ 1;
                    if (partner < peers.size()) {
                        ENetPacket* copy =
                            enet_packet_create(e.packet->data, e.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
                        if (enet_peer_send(peers[partner], 0, copy) != 0)
                            enet_packet_destroy(copy);
                    }
                    enet_packet_destroy(e.packet);
                }
            } while (enet_host_check_events(host, &e) > 0);
            enet_host_flush(host);
        }
    });
    std::vector<std::unique_ptr<BareClient>> clients;
    for (int i = 0; i < config.clients; ++i) {
        auto c = std::make_unique<BareClient>();
        c->link.Open("127.0.0.1", address.port, 5000);
        // Connect one at a time so the server pairs them in order.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!c->link.IsConnected() && Clock::now() < deadline) {
            c->link.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        clients.push_back(std::move(c));
    }
    const double cpuBefore = ThreadCpuSeconds(server.native_handle());
    DriveClients(clients, config, result);
    result.serverCpuSeconds = ThreadCpuSeconds(server.native_handle()) - cpuBefore;
    clients.clear();
    stop = true;
    server.join();
    enet_host_destroy(host);
    return result;
}

// ---------------------------------------------------------------- the room service

struct RoomServiceClient {
    Brenso::Rooms::RoomClient client;
    Brenso::Rooms::Subscription events;
    std::vector<std::int64_t> received;
    explicit RoomServiceClient(std::uint16_t port)
    {
        client.Settings().appId = "bench";
        client.Settings().nameServerPort = port;
        client.SetLog([](const std::string&) {});
        events = client.AddEventReceiver([this](std::int32_t, std::uint8_t, std::span<const std::uint8_t> data) {
            if (data.size() != 8)
                return;
            std::int64_t t;
            std::memcpy(&t, data.data(), 8);
            received.push_back(t);
        });
    }
    std::vector<std::int64_t> Pump()
    {
        client.Pump();
        return std::exchange(received, {});
    }
    void Send(std::int64_t now)
    {
        std::uint8_t bytes[8];
        std::memcpy(bytes, &now, 8);
        client.RaiseEvent(199, bytes, true);
    }
};

template <typename Done>
bool PumpAll(std::vector<std::unique_ptr<RoomServiceClient>>& clients, Done done, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        for (auto& c : clients)
            c->client.Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

Result RunRoomService(const Config& config)
{
    Result result;
    Brenso::Server::ServerOptions options;
    options.regions = {"eu"};
    options.log = [](const std::string&) {};
    auto server = Brenso::Server::ServerThread::OnFreePorts(options);
    if (!server)
        return result;
    std::vector<std::unique_ptr<RoomServiceClient>> clients;
    for (int i = 0; i < config.clients; ++i) {
        clients.push_back(std::make_unique<RoomServiceClient>(server->Port()));
        clients.back()->client.ConnectToRegionMaster("eu");
    }
    if (!PumpAll(
            clients,
            [&] {
                return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->client.IsConnected(); });
            },
            20000)) {
        std::fprintf(stderr, "room_relay: clients did not connect\n");
        return result;
    }
    for (std::size_t i = 0; i < clients.size(); i += 2)
        clients[i]->client.CreateRoom({});
    PumpAll(
        clients,
        [&] {
            for (std::size_t i = 0; i < clients.size(); i += 2)
                if (!clients[i]->client.InRoom())
                    return false;
            return true;
        },
        20000);
    for (std::size_t i = 1; i < clients.size(); i += 2)
        clients[i]->client.JoinRoom(clients[i - 1]->client.CurrentRoom()->name);
    PumpAll(
        clients,
        [&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->client.InRoom(); }); }, 20000);
    const double cpuBefore = server->CpuSeconds();
    DriveClients(clients, config, result);
    result.serverCpuSeconds = server->CpuSeconds() - cpuBefore;
    clients.clear();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Config config;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--clients")
            config.clients = std::max(2, std::atoi(argv[i + 1]) / 2 * 2);
        else if (name == "--seconds")
            config.seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (name == "--rate")
            config.rate = std::max(1.0, std::atof(argv[i + 1]));
    }
    std::printf("room_relay: %d clients in %d rooms, %.0f events/s each, %.0f s per run\n", config.clients,
                config.clients / 2, config.rate, config.seconds);
    const Result bare = RunBare(config);
    const Result relay = RunRoomService(config);
    const double expected = config.clients * config.rate * config.seconds;
    std::printf("%-22s %10s %10s %12s %22s\n", "", "p50 ms", "p99 ms", "delivered", "server CPU s / 1000 cs");
    for (const auto& [name, r] : {std::pair<const char*, const Result*>{"bare ENet relay", &bare},
                                  std::pair<const char*, const Result*>{"brenso-server", &relay}}) {
        std::printf("%-22s %10.3f %10.3f %11.1f%% %22.3f\n", name, r->Percentile(0.50), r->Percentile(0.99),
                    100.0 * static_cast<double>(r->latenciesMs.size()) / expected,
                    r->clientSeconds > 0 ? r->serverCpuSeconds / r->clientSeconds * 1000.0 : 0.0);
    }
    std::printf("added relay latency: p50 %+.3f ms, p99 %+.3f ms (ratio p50 %.2f, p99 %.2f)\n",
                relay.Percentile(0.50) - bare.Percentile(0.50), relay.Percentile(0.99) - bare.Percentile(0.99),
                bare.Percentile(0.50) > 0 ? relay.Percentile(0.50) / bare.Percentile(0.50) : 0.0,
                bare.Percentile(0.99) > 0 ? relay.Percentile(0.99) / bare.Percentile(0.99) : 0.0);
    std::printf("server CPU ratio (brenso-server / bare): %.2f\n",
                bare.serverCpuSeconds > 0 ? relay.serverCpuSeconds / bare.serverCpuSeconds : 0.0);
    return relay.latenciesMs.empty() ? 1 : 0;
}
