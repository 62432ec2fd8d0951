// Pings every region master at once. Each ping connects, sends one ping message and measures the
// time to its answer; a ping that gets no answer in time finishes with the settings' high value,
// so the set always finishes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/EnetLink.h"
#include "platform/rooms/Region.h"

namespace Brenso::Rooms {

class RegionPinger {
public:
    void Start(const std::string& host, const std::vector<Region>& regions, std::uint32_t timeoutMs,
               std::int32_t timeoutValue, bool withCrc);
    void Poll();
    bool IsRunning() const { return running_; }
    bool IsDone() const;
    const std::vector<Region>& Results() const { return results_; }

private:
    struct Probe {
        std::unique_ptr<EnetLink> link;
        std::chrono::steady_clock::time_point sentAt;
        bool sent = false;
    };
    void Finish(std::size_t index, std::int32_t ping);

    std::vector<Region> results_;
    std::vector<Probe> probes_;
    std::chrono::steady_clock::time_point deadline_;
    std::int32_t timeoutValue_ = 0;
    bool withCrc_ = false;
    bool running_ = false;
};

} // namespace Brenso::Rooms
