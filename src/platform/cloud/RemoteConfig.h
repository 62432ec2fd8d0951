// The remote-configuration client. Defaults are set in code; a fetch reads the values file
// remote-config.json in the data folder (an object of key -> text, number or boolean) on a worker
// thread; a missing file is a successful fetch with no values. Fetched values take effect on
// Activate. Fetches within the cache expiration of the last successful one reuse it, and more
// than `fetchLimit` fetches inside `throttleWindow` are throttled (no limit by default).
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/ConfigValue.h"
#include "platform/cloud/Task.h"
#include "platform/cloud/Worker.h"

namespace Brenso::Cloud {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Milliseconds since 1970-01-01 UTC; 0 when none.
    std::int64_t fetchTimeMilliseconds = 0;
    std::int64_t throttledEndTimeMilliseconds = 0;
};

struct RemoteConfigOptions {
    static constexpr const char* ValuesFileName = "remote-config.json";
    int fetchLimit = 0; // 0: never throttled
    std::chrono::milliseconds throttleWindow{std::chrono::hours(1)};
};

class RemoteConfig {
public:
    using Clock = std::chrono::system_clock;

    explicit RemoteConfig(CloudOptions options, RemoteConfigOptions config = {});
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // An object of key -> text, integer, fractional number or boolean; kept as text.
    void SetDefaults(const nlohmann::json& defaults);
    Task<Nothing> FetchAsync(std::chrono::milliseconds cacheExpiration);
    // Makes the last fetched values the active ones; false when there was nothing new to activate.
    bool ActivateFetched();
    ConfigInfo Info() const;
    ConfigValue GetValue(const std::string& key) const;
    std::vector<std::string> GetKeys() const;

private:
    CloudOptions options_;
    RemoteConfigOptions config_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    bool fetchedPending_ = false;
    ConfigInfo info_;
    // Worker side.
    std::vector<Clock::time_point> recentFetches_;
    Clock::time_point lastSuccess_{};
    bool hasSuccess_ = false;
    Worker worker_;
};

} // namespace Brenso::Cloud
