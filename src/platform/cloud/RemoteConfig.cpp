// Remote configuration from a values file in the data folder.
#include "platform/cloud/RemoteConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Brenso::Cloud {

namespace {
std::int64_t ToMilliseconds(RemoteConfig::Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The text form a value has in the service: numbers and booleans as written in JSON.
std::string ValueText(const nlohmann::json& value)
{
    // Text is returned as it is, because dump() would wrap it in quotes.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return value.dump();
    // Null, arrays and objects end here. One such entry rejects the whole set of defaults or the
    // whole fetched file, not just its own key.
    throw std::runtime_error("value is not a text, number or boolean");
}
} // namespace

RemoteConfig::RemoteConfig(CloudOptions options, RemoteConfigOptions config)
    : options_(std::move(options)), config_(config), worker_("remote-config")
{}

// worker_ is declared last and so is destroyed first, while the members its jobs reach through
// `this` still exist.
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::SetDefaults(const nlohmann::json& defaults)
{
    // Converted into a local map before the lock is taken, so a value that throws leaves the
    // earlier defaults untouched.
    std::map<std::string, std::string> values;
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        values[it.key()] = ValueText(it.value());
    std::lock_guard lock(mutex_);
    defaults_ = std::move(values);
}

Task<Nothing> RemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration)
{
    TaskSource<Nothing> source(options_.postToMain);
    {
        std::lock_guard lock(mutex_);
        // Set before the job is posted; set afterwards, it could overwrite the outcome of a job
        // that had already finished.
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    // recentFetches_, lastSuccess_ and hasSuccess_ are touched only inside these jobs and so use
    // no lock. The maps and info_ are shared with callers and need mutex_.
    worker_.Post([this, source, cacheExpiration]() mutable {
        auto now = Clock::now();
        auto fail = [&](FetchFailureReason reason, std::string why, std::int64_t throttledUntil = 0) {
            {
                std::lock_guard lock(mutex_);
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = reason;
                info_.throttledEndTimeMilliseconds = throttledUntil;
            }
            source.SetError(std::move(why));
        };
        // A reused result reads no file, does not count towards the fetch limit and leaves
        // fetched_ and its pending flag alone.
        if (hasSuccess_ && now - lastSuccess_ < cacheExpiration) {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = LastFetchStatus::Success;
            source.SetResult({});
            return;
        }
        if (config_.fetchLimit > 0) {
            // The window slides. With a limit of 2 and a window of one hour, after fetches at
            // 10:00 and 10:20 one at 10:30 is refused until 11:00, when the first entry is exactly
            // one window old and is dropped.
            std::erase_if(recentFetches_, [&](auto time) { return now - time >= config_.throttleWindow; });
            if (int(recentFetches_.size()) >= config_.fetchLimit) {
                // Entries are appended in order of arrival, so the front is the first to leave the
                // window. Refused attempts are not recorded and do not push this time back.
                auto end = recentFetches_.front() + config_.throttleWindow;
                fail(FetchFailureReason::Throttled, "fetch throttled", ToMilliseconds(end));
                return;
            }
            // Recorded before the file is read, so a fetch that then fails still uses up one of
            // the allowed fetches.
            recentFetches_.push_back(now);
        }
        std::map<std::string, std::string> values;
        auto file = options_.dataFolder / RemoteConfigOptions::ValuesFileName;
        std::ifstream in(file);
        // When the file cannot be opened, values stays empty and the fetch goes on to succeed;
        // activating it then removes all remote values and leaves the defaults.
        if (in) {
            try {
                std::stringstream text;
                text << in.rdbuf();
                auto root = nlohmann::json::parse(text.str());
                if (!root.is_object())
                    throw std::runtime_error("the values file is not an object");
                // Filled locally and moved into fetched_ only after every entry has converted, so
                // a failed fetch keeps the values fetched before it.
                for (auto it = root.begin(); it != root.end(); ++it)
                    values[it.key()] = ValueText(it.value());
            } catch (const std::exception& error) {
                options_.Log(LogLevel::Error, std::string("Remote configuration fetch failed: ") + error.what());
                fail(FetchFailureReason::Error, error.what());
                return;
            }
        }
        hasSuccess_ = true;
        lastSuccess_ = now;
        {
            std::lock_guard lock(mutex_);
            fetched_ = std::move(values);
            fetchedPending_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTimeMilliseconds = ToMilliseconds(now);
            info_.throttledEndTimeMilliseconds = 0;
        }
        // Completed after the lock is released, because a continuation may call Info or
        // ActivateFetched, which take the same non-recursive mutex.
        source.SetResult({});
    });
    return source.GetTask();
}

bool RemoteConfig::ActivateFetched()
{
    std::lock_guard lock(mutex_);
    if (!fetchedPending_)
        return false;
    // Replaces the whole map rather than merging: a key absent from the latest fetch loses its
    // remote value and falls back to its default.
    active_ = fetched_;
    fetchedPending_ = false;
    return true;
}

ConfigInfo RemoteConfig::Info() const
{
    std::lock_guard lock(mutex_);
    return info_;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    // Activated remote values win over defaults. Fetched values that are not yet activated are not
    // consulted, and a key in neither map gives a default-constructed value.
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(it->second, ConfigValue::Source::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ConfigValue::Source::Default);
    return ConfigValue();
}

std::vector<std::string> RemoteConfig::GetKeys() const
{
    std::lock_guard lock(mutex_);
    // The map serves as a sorted set: defaults a, b and active b, c give a, b, c, with b listed
    // once.
    std::map<std::string, bool> keys;
    for (const auto& [key, value] : defaults_)
        keys[key] = true;
    for (const auto& [key, value] : active_)
        keys[key] = true;
    std::vector<std::string> list;
    for (const auto& [key, value] : keys)
        list.push_back(key);
    return list;
}

} // namespace Brenso::Cloud
