// The analytics client: named events with one parameter, a user id and user properties, session
// settings and a collection switch. Everything is kept in the SQLite file analytics.sqlite3 in the
// data folder (tables events, user_properties, settings), written on a worker thread in call order,
// so a test or a curious player can read what was recorded.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/Worker.h"

namespace Brenso::Cloud {

class SqliteConnection;

class Analytics {
public:
    // Standard event, parameter and property names.
    static constexpr const char* EventAppOpen = "app_open";
    static constexpr const char* EventJoinGroup = "join_group";
    static constexpr const char* EventSelectContent = "select_content";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* ParameterGroupId = "group_id";
    static constexpr const char* ParameterItemId = "item_id";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

    struct RecordedEvent {
        std::int64_t sequence = 0;
        std::int64_t timeMilliseconds = 0;
        std::string name;
        std::string parameterName;     // empty for an event without parameter
        nlohmann::json parameterValue; // null for an event without parameter
        std::string userId;
    };

    explicit Analytics(CloudOptions options);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Off: events are dropped until it is switched on again. On by default.
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserId(std::string userId);
    void SetUserProperty(std::string name, std::string value);
    void SetMinimumSessionDuration(std::chrono::milliseconds duration);
    void SetSessionTimeoutDuration(std::chrono::milliseconds duration);

    void LogEvent(std::string name);
    void LogEvent(std::string name, std::string parameterName, nlohmann::json parameterValue);

    // Reads back what was recorded (after every earlier call has been applied).
    std::vector<RecordedEvent> RecordedEvents();
    std::map<std::string, std::string> RecordedUserProperties();
    // A recorded setting ("collection_enabled", "user_id", "minimum_session_ms", "session_timeout_ms").
    std::optional<std::string> RecordedSetting(const std::string& name);

private:
    void Record(std::string name, std::string parameterName, nlohmann::json parameterValue);
    void StoreSetting(std::string name, std::string value);
    // Worker side.
    SqliteConnection* Connection();

    CloudOptions options_;
    // Worker side only.
    bool collectionEnabled_ = true;
    std::string userId_;
    std::unique_ptr<SqliteConnection> connection_;
    bool failed_ = false;
    Worker worker_;
};

} // namespace Brenso::Cloud
