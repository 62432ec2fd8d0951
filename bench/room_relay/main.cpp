// Relay latency and cost of brenso-server against a bare ENet relay, both measured in the same
// run. The clients live in several client processes (this program started again as workers), in
// two-player rooms; each raises a timestamped event 30 times a second and its partner records how
// long it took. Prints p50 and p99 of both relays and what the room service adds, the server's CPU
// seconds per 1,000 client-seconds while the clients send and while they idle, and its memory per
// idle client (its growth from no clients to every client idle in its room). Loopback only; every
// phase has a deadline and the run stops by itself.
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
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/EnetLink.h"
#include "platform/rooms/RoomClient.h"
#include "server/core/ServerThread.h"

namespace {

using Clock = std::chrono::steady_clock;

// The parent reads these from its flags and passes seconds, rate and threads to each worker on the
// command line; clients and processes stay with the parent, which hands each worker only its
// share.
struct Config {
    int clients = 2000; // an even number: two per room
    double seconds = 10.0;
    double rate = 30.0; // events per client and second
    int processes = 4;  // client processes, each an even share of the clients
    int threads = 2;    // client threads in each process
};

// Steady time counts from one system-wide origin on Linux, so a timestamp taken in one process can
// be subtracted from the time in another. The bare relay needs this, since partners there may live
// in different workers.
std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Reads the CPU clock of a single thread, so the parent's own work is not charged to the bare
// relay. Gives 0 when the thread has no clock to read; callers use the difference of two readings.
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
    double CpuPerThousandClientSeconds() const
    {
        return clientSeconds > 0 ? serverCpuSeconds / clientSeconds * 1000.0 : 0.0;
    }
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
    // Guards only the merge into `result`; during the timed loop each thread writes to its own
    // vector.
    std::mutex mutex;
    std::vector<std::thread> workers;
    // Taken once before any thread starts, so all threads share the same start and end.
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(config.seconds);
    const auto interval = std::chrono::duration<double>(1.0 / config.rate);
    for (int t = 0; t < config.threads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<double> local;
            std::vector<Clock::time_point> nextSend;
            // Seeded by thread index, so the send phases are the same from run to run and for both
            // relays.
            std::mt19937 random(static_cast<unsigned>(t));
            std::uniform_real_distribution<double> jitter(0.0, 1.0);
            std::vector<Client*> mine;
            // Threads take clients in strides: with 2 threads, thread 0 drives 0, 2, 4 and thread
            // 1 drives 1, 3, 5. Each client belongs to one thread, which is why its calls need no
            // lock.
            for (std::size_t i = static_cast<std::size_t>(t); i < clients.size();
                 i += static_cast<std::size_t>(config.threads)) {
                mine.push_back(clients[i].get());
                // The first send falls at a random point within one interval (33.3 ms at 30 a
                // second), which spreads the load instead of having every client send at once.
                nextSend.push_back(start + std::chrono::duration_cast<Clock::duration>(interval * jitter(random)));
            }
            while (Clock::now() < end) {
                for (std::size_t i = 0; i < mine.size(); ++i) {
                    // Receiving comes before sending, and the latency is taken as the event is
                    // picked up, so it includes the wait until this client's turn in the loop.
                    for (std::int64_t sentAt : mine[i]->Pump())
                        local.push_back(static_cast<double>(NowNs() - sentAt) * 1e-6);
                    if (Clock::now() >= nextSend[i]) {
                        mine[i]->Send(NowNs());
                        // Advances from the planned time, not from now. A late pass therefore
                        // catches up, one event per pass, and the average rate holds.
                        nextSend[i] += std::chrono::duration_cast<Clock::duration>(interval);
                    }
                }
                // Keeps the thread from spinning. The pause can add to a measured latency, but it
                // is the same for both relays.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // Drain what is still in flight.
            const auto drainEnd = Clock::now() + std::chrono::milliseconds(300);
            // Nothing is sent during these 300 ms. An event that arrives later is not recorded and
            // lowers the delivered share.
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
    // Counts the configured time only, without the drain.
    result.clientSeconds = static_cast<double>(clients.size()) * config.seconds;
}

// ---------------------------------------------------------------- bare ENet relay

struct BareClient {
    Brenso::Rooms::EnetLink link;
    // Polling also services the link, so this has to be called regularly even when no data is
    // expected. Messages that are not exactly 8 bytes are ignored.
    std::vector<std::int64_t> Pump()
    {
        std::vector<std::int64_t> got;
        for (auto& e : link.Poll())
            if (e.type == Brenso::Rooms::EnetLink::EventType::Received && e.data.size() == 8) {
                std::int64_t t;
                // Copied bytewise because the buffer need not be aligned for a 64-bit integer. The
                // byte order is the machine's own, which works because both ends run on the same
                // machine.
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

// The bare relay's server: pairs peers in the order they connect and forwards each packet to
// the partner. Runs until stopped.
class BareServer {
public:
    // Tries up to 50 random ports, since one may be in use and creating the host then fails. If
    // all fail, `host_` stays null, no thread starts and IsRunning() is false. The 8 extra peers
    // leave some headroom, and the zeros leave bandwidth unlimited.
    explicit BareServer(int peers)
    {
        Brenso::Rooms::EnsureEnetInitialized();
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        std::mt19937 random(std::random_device{}());
        for (int i = 0; i < 50 && !host_; ++i) {
            address.port = static_cast<enet_uint16>(std::uniform_int_distribution<int>(20000, 60000)(random));
            host_ = enet_host_create(&address, static_cast<size_t>(peers + 8), 1, 0, 0);
        }
        port_ = address.port;
        if (host_)
            thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: Serve() uses `host_` until it sees the flag, so the thread must be joined
    // before the host is destroyed. Its wait of 1 ms per round keeps the join short.
    ~BareServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (host_)
            enet_host_destroy(host_);
    }
    bool IsRunning() const { return host_ != nullptr; }
    std::uint16_t Port() const { return port_; }
    // Needs the serving thread, so call it only when IsRunning() is true.
    double CpuSeconds() { return ThreadCpuSeconds(thread_.native_handle()); }

private:
    void Serve()
    {
        // Peers by connection order. Entries are not removed, so an index stays valid for the
        // whole run.
        std::vector<ENetPeer*> peers;
        while (!stop_) {
            ENetEvent e;
            // Covers both a quiet millisecond and an error; either way the stop flag is looked at
            // again.
            if (enet_host_service(host_, &e, 1) <= 0)
                continue;
            // Handles everything already queued before flushing, so one flush carries the forwards
            // of the whole batch.
            do {
                if (e.type == ENET_EVENT_TYPE_CONNECT) {
                    // The index itself is stored in the pointer field, so there is nothing to
                    // allocate or free.
                    e.peer->data = reinterpret_cast<void*>(peers.size());
                    peers.push_back(e.peer);
                } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    const auto index = reinterpret_cast<std::size_t>(e.peer->data);
                    // Flipping the lowest bit pairs 0 with 1, 2 with 3 and so on: 6 gives 7 and 7
                    // gives 6. A partner that has not connected yet has an index past the end, and
                    // its packet is dropped.
                    const std::size_t partner = index ^ 1;
                    if (partner < peers.size()) {
                        ENetPacket* copy =
                            enet_packet_create(e.packet->data, e.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
                        // ENet owns the packet once the send succeeds; after a failed send it
                        // still belongs to the caller and must be destroyed here.
                        if (enet_peer_send(peers[partner], 0, copy) != 0)
                            enet_packet_destroy(copy);
                    }
                    // A received packet belongs to the receiver. The forward used its own copy, so
                    // this one can go.
                    enet_packet_destroy(e.packet);
                }
            } while (enet_host_check_events(host_, &e) > 0);
            // Sends the forwards now instead of at the next service call, which would add to the
            // latency.
            enet_host_flush(host_);
        }
    }

    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    // Atomic because the destructor sets it from another thread while Serve() reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A worker's bare clients, connected one at a time so the server pairs them in order.
std::vector<std::unique_ptr<BareClient>> ConnectBare(std::uint16_t port, int count)
{
    std::vector<std::unique_ptr<BareClient>> clients;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<BareClient>();
        c->link.Open("127.0.0.1", port, 5000);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!c->link.IsConnected() && Clock::now() < deadline) {
            c->link.Poll();
            // The ones already connected keep their links alive meanwhile.
            for (auto& earlier : clients)
                earlier->Pump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!c->link.IsConnected()) {
            std::fprintf(stderr, "room_relay worker %d: connect to the bare relay: %d of %d clients got through\n",
                         static_cast<int>(getpid()), i, count);
            return {};
        }
        clients.push_back(std::move(c));
    }
    return clients;
}

// ---------------------------------------------------------------- the room service

struct RoomServiceClient {
    Brenso::Rooms::RoomClient client;
    Brenso::Rooms::Subscription events;
    std::vector<std::int64_t> received;
    std::string lastLog; // what the client last said, for a phase that fails
    explicit RoomServiceClient(std::uint16_t port)
    {
        client.Settings().appId = "bench";
        client.Settings().nameServerPort = port;
        client.SetLog([this](const std::string& line) { lastLog = line; });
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

// How long a phase in which every client of a worker waits for one answer may take: a fixed
// allowance plus a share per client, as the server answers them one after another.
int PhaseDeadlineMs(std::size_t clients) { return 10000 + 20 * static_cast<int>(clients); }

// Pumps every client until `through` counts all of them, or the phase's deadline passes; then
// says on standard error which phase failed and how far it got.
template <typename Through>
bool PumpPhase(std::vector<std::unique_ptr<RoomServiceClient>>& clients, const char* phase, std::size_t expected,
               Through through)
{
    const int timeoutMs = PhaseDeadlineMs(clients.size());
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (Clock::now() < deadline) {
        for (auto& c : clients)
            c->client.Pump();
        got = through();
        if (got == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::size_t disconnected = 0;
    std::string example;
    for (auto& c : clients)
        if (c->client.State() == Brenso::Rooms::ClientState::Disconnected) {
            ++disconnected;
            if (example.empty())
                example = c->lastLog;
        }
    std::fprintf(stderr, "room_relay worker %d: %s: %zu of %zu clients got through in %d ms (%zu disconnected%s%s)\n",
                 static_cast<int>(getpid()), phase, got, expected, timeoutMs, disconnected,
                 example.empty() ? "" : "; one said: ", example.c_str());
    return false;
}

// A worker's room clients: connected to the region, then each pair in a room of its own.
std::vector<std::unique_ptr<RoomServiceClient>> ConnectRooms(std::uint16_t port, int count)
{
    std::vector<std::unique_ptr<RoomServiceClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<RoomServiceClient>(port));
        clients.back()->client.ConnectToRegionMaster("eu");
    }
    // Counts the clients from `first` on, every `step`-th, that pass `test`.
    auto passing = [&clients](std::size_t first, std::size_t step, bool (Brenso::Rooms::RoomClient::*test)() const) {
        std::size_t n = 0;
        for (std::size_t i = first; i < clients.size(); i += step)
            n += (clients[i]->client.*test)();
        return n;
    };
    using Brenso::Rooms::RoomClient;
    const std::size_t pairs = clients.size() / 2;
    if (!PumpPhase(clients, "connect to the region master", clients.size(),
                   [&] { return passing(0, 1, &RoomClient::IsConnected); }))
        return {};
    for (std::size_t i = 0; i < clients.size(); i += 2)
        clients[i]->client.CreateRoom({});
    if (!PumpPhase(clients, "create rooms", pairs, [&] { return passing(0, 2, &RoomClient::InRoom); }))
        return {};
    for (std::size_t i = 1; i < clients.size(); i += 2)
        clients[i]->client.JoinRoom(clients[i - 1]->client.CurrentRoom()->name);
    if (!PumpPhase(clients, "join rooms", pairs, [&] { return passing(1, 2, &RoomClient::InRoom); }))
        return {};
    return clients;
}

// ---------------------------------------------------------------- client processes

// A worker: connects its clients, says "ready", waits for "go" on its input, drives its clients
// and writes the latencies it saw (milliseconds, one a line) to its output.
template <typename Client> int Work(std::vector<std::unique_ptr<Client>> clients, const Config& config)
{
    // An empty list means connecting failed. The worker exits without "ready", and the parent sees
    // its output end.
    if (clients.empty())
        return 1;
    std::printf("ready\n");
    // Output to a pipe is buffered in full, so without the flush the parent would wait for a line
    // still held here.
    std::fflush(stdout);
    // The links are kept alive while the other workers get ready.
    for (pollfd input{0, POLLIN, 0}; poll(&input, 1, 5) == 0; input.revents = 0)
        for (auto& c : clients)
            c->Pump();
    // Any line starts the run; its text is not compared. Input that ends without one makes the
    // worker fail.
    char word[8] = {};
    if (std::fgets(word, sizeof word, stdin) == nullptr)
        return 1;
    Result result;
    DriveClients(clients, config, result);
    // Written only after the drive is over, so neither formatting nor a full pipe can disturb the
    // timing.
    for (double ms : result.latenciesMs)
        std::printf("%.4f\n", ms);
    return 0;
}

// The defaults mark a worker that could not be started; RunWorkers() checks for them before using
// the streams.
struct Worker {
    pid_t pid = -1;
    FILE* in = nullptr;  // its standard input
    FILE* out = nullptr; // its standard output
};

// Starts this same program as a worker, with a pipe to its input and another from its output.
Worker Spawn(const std::string& kind, std::uint16_t port, int count, const Config& config)
{
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        return {};
    // Built before the fork. The server's thread is already running, and the child of a threaded
    // process should not allocate memory before exec, as a lock may have been held at the fork.
    const std::string ports = std::to_string(port), counts = std::to_string(count),
                      seconds = std::to_string(config.seconds), rate = std::to_string(config.rate),
                      threads = std::to_string(config.threads);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        // With the program name this makes 8 arguments, the count and order main() tests for.
        // Change both together.
        execl("/proc/self/exe", "bench_room_relay", "--worker", kind.c_str(), ports.c_str(), counts.c_str(),
              seconds.c_str(), rate.c_str(), threads.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit leaves alone the output buffers copied from the
        // parent.
        _exit(127);
    }
    // The parent must close the child's ends: while it held the write end of the output pipe,
    // reading would never reach the end after the worker exits.
    close(toChild[0]);
    close(fromChild[1]);
    return {pid, fdopen(toChild[1], "w"), fdopen(fromChild[0], "r")};
}

// Reads one line from a worker, waiting at most until `deadline`.
bool ReadLine(const Worker& worker, std::string& line, Clock::time_point deadline)
{
    // Reads the descriptor directly, a byte at a time. Buffered reads could pull several lines
    // into the stream, where poll would not see them. Returns false on timeout, error or end of
    // output, also when the last line lacks its newline.
    line.clear();
    const int fd = fileno(worker.out);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            return false;
        char c;
        if (read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

// The second number in statm is the resident size in pages: 2,560 pages of 4,096 bytes are 10 MB.
// Gives 0 if the file cannot be read. The server runs inside this process, so its memory is
// included.
std::size_t ResidentBytes()
{
    std::size_t pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu %zu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct Measured {
    Result result;
    double idleBytesPerClient = 0;
    double idleCpuPerThousandClientSeconds = 0; // while every client idles in its room
    bool complete = false;
};

// How long the server is watched with every client idle in its room, for its cost per idle peer.
constexpr auto IdleWatch = std::chrono::seconds(2);

// Starts the workers against a running server, waits until all their clients are idle in their
// rooms, then lets them drive for the configured time and gathers what they saw.
// `before` is this process's size before the server started, so the per-client figure includes
// what the server set aside for its peers up front.
template <typename CpuSeconds>
Measured RunWorkers(const std::string& kind, std::uint16_t port, const Config& config, std::size_t before,
                    CpuSeconds cpuSeconds)
{
    Measured measured;
    std::vector<Worker> workers;
    for (int w = 0; w < config.processes; ++w)
        workers.push_back(Spawn(kind, port, config.clients / config.processes, config));
    std::string line;
    bool ready = true;
    // Connecting, creating and joining rooms: each phase has its deadline in the worker.
    const auto readyBy =
        Clock::now() + std::chrono::milliseconds(3 * PhaseDeadlineMs(config.clients / config.processes) + 10000);
    for (const Worker& w : workers)
        if (ready && !(w.out && ReadLine(w, line, readyBy) && line == "ready")) {
            std::fprintf(stderr, "room_relay: %s worker %d did not get its clients ready\n", kind.c_str(),
                         static_cast<int>(w.pid));
            ready = false;
        }
    if (ready) {
        // Every client is connected and idle in its room: the server's growth since it started.
        measured.idleBytesPerClient =
            (static_cast<double>(ResidentBytes()) - static_cast<double>(before)) / config.clients;
        const double idleCpuBefore = cpuSeconds();
        std::this_thread::sleep_for(IdleWatch);
        measured.idleCpuPerThousandClientSeconds = (cpuSeconds() - idleCpuBefore) /
                                                   (config.clients * std::chrono::duration<double>(IdleWatch).count()) *
                                                   1000.0;
        const double cpuBefore = cpuSeconds();
        for (const Worker& w : workers) {
            std::fputs("go\n", w.in);
            std::fflush(w.in);
        }
        const auto doneBy = Clock::now() + std::chrono::duration<double>(config.seconds + 30.0);
        int finished = 0;
        for (const Worker& w : workers) {
            while (ReadLine(w, line, std::chrono::time_point_cast<Clock::duration>(doneBy)))
                measured.result.latenciesMs.push_back(std::atof(line.c_str()));
            int status = 0;
            finished += waitpid(w.pid, &status, WNOHANG) == w.pid || waitpid(w.pid, &status, 0) == w.pid;
        }
        measured.result.serverCpuSeconds = cpuSeconds() - cpuBefore;
        measured.result.clientSeconds = config.clients * config.seconds;
        measured.complete = finished == config.processes;
    }
    for (const Worker& w : workers) {
        if (w.pid > 0 && waitpid(w.pid, nullptr, WNOHANG) == 0) {
            kill(w.pid, SIGKILL);
            waitpid(w.pid, nullptr, 0);
        }
        if (w.in)
            std::fclose(w.in);
        if (w.out)
            std::fclose(w.out);
    }
    return measured;
}

Measured RunBare(const Config& config)
{
    // Taken before the server exists, because the ENet host allocates its peers when it is
    // created. The workers are gone when RunWorkers() returns, so the server outlives its clients.
    const std::size_t before = ResidentBytes();
    BareServer server(config.clients);
    if (!server.IsRunning())
        return {};
    return RunWorkers("bare", server.Port(), config, before, [&] { return server.CpuSeconds(); });
}

Measured RunRoomService(const Config& config)
{
    Brenso::Server::ServerOptions options;
    options.regions = {"eu"};
    // What the server says while it starts (its ports, a socket buffer the system keeps smaller
    // than asked) is shown; the lines of every connection afterwards are not.
    auto starting = std::make_shared<std::atomic<bool>>(true);
    options.log = [starting](const std::string& line) {
        if (*starting)
            std::fprintf(stderr, "brenso-server: %s\n", line.c_str());
    };
    options.maxConnectionsPerHost = static_cast<std::size_t>(config.clients) + 64;
    // Every client of the bench comes from 127.0.0.1: the per-address cap, meant to keep one
    // address from taking a port's slots, would let only the first few dozen in.
    options.maxConnectionsPerAddress = options.maxConnectionsPerHost;
    const std::size_t before = ResidentBytes();
    auto server = Brenso::Server::ServerThread::OnFreePorts(options);
    *starting = false;
    if (!server)
        return {};
    return RunWorkers("rooms", server->Port(), config, before, [&] { return server->CpuSeconds(); });
}

} // namespace

int main(int argc, char** argv)
{
    Config config;
    if (argc == 8 && std::string(argv[1]) == "--worker") {
        const auto port = static_cast<std::uint16_t>(std::atoi(argv[3]));
        const int count = std::atoi(argv[4]);
        config.seconds = std::atof(argv[5]);
        config.rate = std::atof(argv[6]);
        config.threads = std::max(1, std::atoi(argv[7]));
        if (std::string(argv[2]) == "bare")
            return Work(ConnectBare(port, count), config);
        return Work(ConnectRooms(port, count), config);
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--clients")
            config.clients = std::max(2, std::atoi(argv[i + 1]));
        else if (name == "--seconds")
            config.seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 120.0);
        else if (name == "--rate")
            config.rate = std::clamp(std::atof(argv[i + 1]), 1.0, 1000.0);
        else if (name == "--processes")
            config.processes = std::clamp(std::atoi(argv[i + 1]), 1, 64);
    }
    // Each process holds whole rooms.
    config.clients = std::max(2, config.clients / (2 * config.processes)) * 2 * config.processes;
    std::printf("room_relay: %d clients in %d rooms over %d client processes, %.0f events/s each, %.0f s per run\n",
                config.clients, config.clients / 2, config.processes, config.rate, config.seconds);
    std::fflush(stdout);
    const Measured bare = RunBare(config);
    const Measured relay = RunRoomService(config);
    const double expected = config.clients * config.rate * config.seconds;
    std::printf("%-16s %9s %9s %10s %24s %18s %18s\n", "", "p50 ms", "p99 ms", "delivered", "server CPU s / 1000 cl-s",
                "idle CPU (same)", "idle KB / client");
    for (const auto& [name, m] : {std::pair<const char*, const Measured*>{"bare ENet relay", &bare},
                                  std::pair<const char*, const Measured*>{"brenso-server", &relay}}) {
        const Result& r = m->result;
        std::printf("%-16s %9.3f %9.3f %9.1f%% %24.4f %18.4f %18.2f\n", name, r.Percentile(0.50), r.Percentile(0.99),
                    100.0 * static_cast<double>(r.latenciesMs.size()) / expected, r.CpuPerThousandClientSeconds(),
                    m->idleCpuPerThousandClientSeconds, m->idleBytesPerClient / 1024.0);
    }
    const Result& b = bare.result;
    const Result& r = relay.result;
    if (!bare.complete || !relay.complete || r.latenciesMs.empty()) {
        std::fprintf(stderr, "room_relay: a run did not finish (bare %s, rooms %s)\n", bare.complete ? "ok" : "failed",
                     relay.complete ? "ok" : "failed");
        return 1;
    }
    // Beside the CPU goal stands the bare relay's figure of the same run: what ENet's own work per
    // packet, and the system's per datagram, cost on this machine.
    const double cpu = r.CpuPerThousandClientSeconds();
    const double addedP99 = r.Percentile(0.99) - b.Percentile(0.99);
    const double idleKb = relay.idleBytesPerClient / 1024.0;
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    std::printf("brenso-server: CPU %.4f s per 1,000 client-seconds (goal at most 0.05: %s; the bare ENet relay "
                "alone %.4f), p99 relay latency %+.3f ms over bare ENet (goal at most 1 ms: %s), %.2f KB per idle "
                "client (goal at most 8: %s)\n",
                cpu, verdict(cpu <= 0.05), b.CpuPerThousandClientSeconds(), addedP99, verdict(addedP99 <= 1.0), idleKb,
                verdict(idleKb <= 8.0));
    return 0;
}
