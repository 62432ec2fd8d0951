// Analytics recorded into SQLite on a worker thread. A store that cannot be opened is reported
// once on the console; analytics never stop the game.
#include "platform/cloud/Analytics.h"

#include <future>

#include "platform/cloud/Sqlite.h"

namespace Brenso::Cloud {

namespace {
std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Runs work on the worker and blocks the caller until it has finished, so a read sees the effect
// of calls posted before it. It must not be called from a worker job: that job would wait for one
// queued behind itself.
template <class T, class Work> T RunAndWait(Worker& worker, Work work)
{
    std::promise<T> result;
    auto future = result.get_future();
    // Capturing by reference works because this frame stays blocked in future.get() until the
    // promise is set.
    worker.Post([&] {
        try {
            result.set_value(work());
        } catch (...) {
            // A failure inside work, such as a database or JSON error, travels through the promise
            // and is rethrown to the caller by future.get().
            result.set_exception(std::current_exception());
        }
    });
    return future.get();
}
} // namespace

Analytics::Analytics(CloudOptions options) : options_(std::move(options)), worker_("analytics") {}

// Defined here, where SqliteConnection is a complete type, because the header only
// forward-declares it and unique_ptr needs the full type to delete it. Members go in reverse
// order, so worker_ is destroyed before the connection its jobs use.
Analytics::~Analytics() = default;

// Opens the store on first use. After one failure failed_ keeps later calls from retrying or
// logging again, and they get null. Worker thread only, which is why no lock guards the members it
// touches.
SqliteConnection* Analytics::Connection()
{
    if (connection_ || failed_)
        return connection_.get();
    try {
        std::filesystem::create_directories(options_.dataFolder);
        // Held in a local until every table exists, so a failure halfway leaves connection_ null
        // instead of exposing a partly prepared store.
        auto connection = std::make_unique<SqliteConnection>(options_.dataFolder / "analytics.sqlite3");
        connection->Execute("PRAGMA journal_mode=WAL");
        // AUTOINCREMENT keeps sequence numbers rising and never reuses one, so they give the
        // recording order even if the system clock is set back.
        connection->Execute(
            "CREATE TABLE IF NOT EXISTS events (sequence INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL,"
            " name TEXT NOT NULL, parameter_name TEXT, parameter_value TEXT, user_id TEXT)");
        connection->Execute("CREATE TABLE IF NOT EXISTS user_properties (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        connection->Execute("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        connection_ = std::move(connection);
    } catch (const std::exception& error) {
        failed_ = true;
        options_.Log(LogLevel::Error, std::string("Analytics store unavailable: ") + error.what());
    }
    return connection_.get();
}

// Must run on the worker, since it goes through Connection(). The name is the primary key, so a
// repeated setting replaces its row; without a store the value is dropped.
void Analytics::StoreSetting(std::string name, std::string value)
{
    if (auto* db = Connection())
        db->Prepare("INSERT OR REPLACE INTO settings (name, value) VALUES (?1, ?2)").Bind(1, name).Bind(2, value).Run();
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    // The switch is flipped in the queue, not at the call, so events logged before it are still
    // judged by the old state.
    worker_.Post([this, enabled] {
        collectionEnabled_ = enabled;
        StoreSetting("collection_enabled", enabled ? "1" : "0");
    });
}

void Analytics::SetUserId(std::string userId)
{
    worker_.Post([this, userId = std::move(userId)] {
        // Later events are stamped with this copy; events queued before the change keep the
        // previous id.
        userId_ = userId;
        StoreSetting("user_id", userId);
    });
}

void Analytics::SetUserProperty(std::string name, std::string value)
{
    worker_.Post([this, name = std::move(name), value = std::move(value)] {
        if (auto* db = Connection())
            db->Prepare("INSERT OR REPLACE INTO user_properties (name, value) VALUES (?1, ?2)")
                .Bind(1, name)
                .Bind(2, value)
                .Run();
    });
}

void Analytics::SetMinimumSessionDuration(std::chrono::milliseconds duration)
{
    worker_.Post([this, duration] { StoreSetting("minimum_session_ms", std::to_string(duration.count())); });
}

void Analytics::SetSessionTimeoutDuration(std::chrono::milliseconds duration)
{
    worker_.Post([this, duration] { StoreSetting("session_timeout_ms", std::to_string(duration.count())); });
}

// The empty parameter name is what tells Record that the event has no parameter.
void Analytics::LogEvent(std::string name) { Record(std::move(name), {}, nullptr); }

void Analytics::LogEvent(std::string name, std::string parameterName, nlohmann::json parameterValue)
{
    Record(std::move(name), std::move(parameterName), std::move(parameterValue));
}

void Analytics::Record(std::string name, std::string parameterName, nlohmann::json parameterValue)
{
    // Taken on the caller's thread, so the time is that of the call even if the job waits in the
    // queue.
    std::int64_t time = NowMilliseconds();
    worker_.Post([this, time, name = std::move(name), parameterName = std::move(parameterName),
                  parameterValue = std::move(parameterValue)] {
        // Checked before Connection(), so a dropped event does not open or create the store.
        if (!collectionEnabled_)
            return;
        auto* db = Connection();
        if (!db)
            return;
        auto insert = db->Prepare("INSERT INTO events (time_ms, name, parameter_name, parameter_value, user_id)"
                                  " VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, time).Bind(2, name);
        // Without a parameter both columns are NULL. Otherwise the value is stored as JSON text,
        // which keeps its type: the number 3 becomes 3, while the string "3" becomes "3" with its
        // quotes.
        if (parameterName.empty())
            insert.BindNull(3).BindNull(4);
        else
            insert.Bind(3, parameterName).Bind(4, parameterValue.dump());
        if (userId_.empty())
            insert.BindNull(5);
        else
            insert.Bind(5, userId_);
        insert.Run();
    });
}

std::vector<Analytics::RecordedEvent> Analytics::RecordedEvents()
{
    return RunAndWait<std::vector<RecordedEvent>>(worker_, [this] {
        std::vector<RecordedEvent> events;
        auto* db = Connection();
        if (!db)
            return events;
        auto rows = db->Prepare("SELECT sequence, time_ms, name, parameter_name, parameter_value, user_id"
                                " FROM events ORDER BY sequence");
        while (rows.Step()) {
            RecordedEvent event;
            event.sequence = rows.Int64(0);
            event.timeMilliseconds = rows.Int64(1);
            event.name = rows.Text(2);
            event.parameterName = rows.Text(3);
            // NULL maps back to a null JSON value; other text is parsed again, and text that is
            // not valid JSON throws out to the caller through RunAndWait.
            event.parameterValue = rows.IsNull(4) ? nlohmann::json() : nlohmann::json::parse(rows.Text(4));
            event.userId = rows.Text(5);
            events.push_back(std::move(event));
        }
        return events;
    });
}

std::map<std::string, std::string> Analytics::RecordedUserProperties()
{
    return RunAndWait<std::map<std::string, std::string>>(worker_, [this] {
        std::map<std::string, std::string> properties;
        if (auto* db = Connection()) {
            auto rows = db->Prepare("SELECT name, value FROM user_properties");
            while (rows.Step())
                properties[rows.Text(0)] = rows.Text(1);
        }
        return properties;
    });
}

std::optional<std::string> Analytics::RecordedSetting(const std::string& name)
{
    // The return type is spelled out because the returns differ, nullopt and a string, and could
    // not be deduced to one type. The name may be captured by reference because the caller waits.
    return RunAndWait<std::optional<std::string>>(worker_, [this, &name]() -> std::optional<std::string> {
        auto* db = Connection();
        // A store that could not be opened looks the same to the caller as a setting that was
        // never recorded.
        if (!db)
            return std::nullopt;
        auto row = db->Prepare("SELECT value FROM settings WHERE name = ?1");
        row.Bind(1, name);
        if (!row.Step())
            return std::nullopt;
        return row.Text(0);
    });
}

} // namespace Brenso::Cloud
