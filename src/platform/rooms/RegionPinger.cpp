// Parallel region pings.
#include "platform/rooms/RegionPinger.h"

#include <algorithm>

#include "platform/rooms/Protocol.h"

namespace Brenso::Rooms {

// Runs one probe per region side by side and turns each into a ping in milliseconds. A region
// keeps the same index in results_ and probes_. Start opens the links and polls once; after that
// the caller has to keep calling Poll, which takes each probe from connection to ping to answer.
// Each probe ends in Finish, whether answered, lost or too late, and running_ drops when all are
// done.
void RegionPinger::Start(const std::string& host, const std::vector<Region>& regions, std::uint32_t timeoutMs,
                         std::int32_t timeoutValue, bool withCrc)
{
    results_ = regions;
    probes_.clear();
    probes_.resize(regions.size());
    timeoutValue_ = timeoutValue;
    withCrc_ = withCrc;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    running_ = true;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        results_[i].pingDone = false;
        results_[i].ping = 0;
        probes_[i].link = std::make_unique<EnetLink>();
        if (!probes_[i].link->Open(host, results_[i].port, timeoutMs))
            Finish(i, timeoutValue_);
    }
    // With no regions this ends the run at once, since IsDone holds for an empty set.
    Poll();
}

void RegionPinger::Finish(std::size_t index, std::int32_t ping)
{
    results_[index].ping = ping;
    results_[index].pingDone = true;
    if (probes_[index].link)
        probes_[index].link->Close();
    probes_[index].link.reset();
}

void RegionPinger::Poll()
{
    if (!running_)
        return;
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < probes_.size(); ++i) {
        Probe& probe = probes_[i];
        if (results_[i].pingDone || !probe.link)
            continue;
        for (auto& event : probe.link->Poll()) {
            // Finish has released the link, so the rest of this batch must not reach Send through
            // a null pointer.
            if (results_[i].pingDone)
                break;
            if (event.type == EnetLink::EventType::Connected) {
                // The clock starts here, so the time spent connecting is not part of the ping.
                probe.sentAt = std::chrono::steady_clock::now();
                probe.link->Send(Protocol::Encode(Protocol::Ping{static_cast<std::uint32_t>(i)}, withCrc_), true);
                probe.sent = true;
            } else if (event.type == EnetLink::EventType::Received) {
                auto decoded = Protocol::Decode(event.data);
                if (decoded.message && std::holds_alternative<Protocol::Pong>(*decoded.message)) {
                    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - probe.sentAt);
                    // Rounded up to at least 1: an elapsed 0 becomes 1, while 37 stays 37.
                    Finish(i, static_cast<std::int32_t>(std::max<std::int64_t>(1, elapsed.count())));
                }
            } else {
                Finish(i, timeoutValue_);
            }
        }
        if (!results_[i].pingDone && now >= deadline_)
            Finish(i, timeoutValue_);
    }
    if (IsDone())
        running_ = false;
}

bool RegionPinger::IsDone() const
{
    return std::all_of(results_.begin(), results_.end(), [](const Region& r) { return r.pingDone; });
}

} // namespace Brenso::Rooms
