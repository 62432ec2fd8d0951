// The settings file is small, so every write rewrites it whole: temporary file in the same
// folder, fsync, rename over the old one, fsync of the folder. Readers see the old or the new
// file, never a mix.
#include "platform/engine/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/json/JsonDocument.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Brenso::Engine {

namespace {
using Value = std::variant<int, float, std::string>;

// Typed settings live in one in-memory map that mirrors the file. Access goes through Opened,
// which reads the file on first use unless Open has already chosen a folder. A change goes into
// the map first, and Persist then writes the whole map out. A key has one value of one type, so
// setting it with another type replaces the earlier value.
struct Store {
    bool open = false;
    std::filesystem::path folder;
    std::map<std::string, Value> values;
};

Store& State()
{
    static Store store;
    return store;
}

constexpr const char* kFileName = "settings.json";
// A real file holds a few dozen short values; anything far larger is damage or tampering, and is
// set aside before it costs memory.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Expects an integer, which the caller checks first. Non-negative numbers are parsed as unsigned
// and compared that way, because a huge one would turn negative when read as a signed 64-bit
// value. So 2147483648 is refused and -2147483648 passes.
bool FitsInt(const nlohmann::json& v)
{
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const std::int64_t raw = v.get<std::int64_t>();
    return raw >= std::numeric_limits<int>::min() && raw <= std::numeric_limits<int>::max();
}

// Checks the range as a double before the value is narrowed: 1e39 is refused because a float ends
// near 3.4e38, while 0.1 passes and is merely rounded.
bool FitsFloat(const nlohmann::json& v)
{
    const double raw = v.get<double>();
    return std::isfinite(raw) && std::fabs(raw) <= std::numeric_limits<float>::max();
}

void LoadFile(Store& s)
{
    // Emptied first, so a missing or damaged file leaves no values from a folder opened earlier.
    s.values.clear();
    const std::filesystem::path file = s.folder / kFileName;
    std::error_code ec;
    // A temporary file left by a write that was cut off never became the settings: drop it.
    std::filesystem::remove(s.folder / (std::string(kFileName) + ".tmp"), ec);
    if (!std::filesystem::exists(file, ec))
        return;
    std::string problem;
    try {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec)
            throw std::runtime_error("cannot read its size");
        if (size > kMaxFileBytes)
            throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot open");
        std::ostringstream text;
        text << in.rdbuf();
        if (Json::JsonDocument::NestingDepth(text.str()) > Json::JsonDocument::MAX_DEPTH)
            throw std::runtime_error("nested too deep");
        const nlohmann::json root = nlohmann::json::parse(text.str());
        if (!root.is_object())
            throw std::runtime_error("not an object");
        // Values are gathered aside and moved into the store after the last check, so one bad
        // entry rejects the file as a whole rather than leaving half of it loaded.
        std::map<std::string, Value> values;
        for (const auto& [section, table] : root.items()) {
            if (!table.is_object())
                throw std::runtime_error("section " + section + " is not an object");
            for (const auto& [key, v] : table.items()) {
                // The section name decides the type. 1.0 under "int" is refused because it parses
                // as a floating-point number, while 1 under "float" is accepted. An entry in a
                // section of another name ends in the error below.
                if (section == "int" && v.is_number_integer() && FitsInt(v))
                    values[key] = v.get<int>();
                else if (section == "float" && v.is_number() && FitsFloat(v))
                    values[key] = v.get<float>();
                else if (section == "string" && v.is_string())
                    values[key] = v.get<std::string>();
                else
                    throw std::runtime_error("bad value for key " + key);
            }
        }
        s.values = std::move(values);
        return;
    } catch (const std::exception& error) {
        problem = error.what();
    }
    // Keep the damaged file for inspection instead of overwriting it with the next write.
    std::filesystem::rename(file, s.folder / (std::string(kFileName) + ".bad"), ec);
    Log::Warning("Stored settings unreadable (" + problem + "); using defaults");
}

Store& Opened()
{
    Store& s = State();
    if (!s.open) {
        s.folder = Application::PersistentDataPath();
        // The folder has to be set before LoadFile, which builds its paths from it.
        s.open = true;
        LoadFile(s);
    }
    return s;
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t written = 0;
    while (written < data.size()) {
        // One write may take fewer bytes than offered: if 60 of 100 go out, the next round offers
        // the remaining 40 from offset 60. A call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool Persist(const Store& s)
{
    // The three sections are written even when empty, so after DeleteAll the file holds three
    // empty objects and loads as no values.
    nlohmann::json root = {
        {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value))
            root["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root["float"][key] = *f;
        else
            root["string"][key] = std::get<std::string>(value);
    }
    const std::string data = root.dump(1);
    std::error_code ec;
    // The error is not checked here: if the folder could not be made, opening the temporary file
    // below fails and reports it.
    std::filesystem::create_directories(s.folder, ec);
    const std::filesystem::path file = s.folder / kFileName;
    const std::filesystem::path temp = s.folder / (std::string(kFileName) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning(std::string("Cannot write stored settings: ") + std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename. Otherwise a power loss could leave the new name
    // pointing at content that was never stored.
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Warning(std::string("Cannot write stored settings: ") + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. It does not affect the result, because
    // the new file is already in place by now.
    const int dir = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// There is no conversion between types: after SetInt("volume", 5), GetFloat("volume", 0.5f) gives
// 0.5, although HasKey reports the key as present.
template <class T> std::optional<T> Read(const std::string& key)
{
    Store& s = Opened();
    auto it = s.values.find(key);
    if (it == s.values.end())
        return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return std::nullopt;
}

bool Write(const std::string& key, Value value)
{
    Store& s = Opened();
    s.values[key] = std::move(value);
    return Persist(s);
}
} // namespace

int Settings::GetInt(const std::string& key, int defaultValue) { return Read<int>(key).value_or(defaultValue); }
float Settings::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key).value_or(defaultValue); }
std::string Settings::GetString(const std::string& key, const std::string& defaultValue)
{
    return Read<std::string>(key).value_or(defaultValue);
}

bool Settings::SetInt(const std::string& key, int value) { return Write(key, value); }
bool Settings::SetFloat(const std::string& key, float value) { return Write(key, value); }
bool Settings::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool Settings::HasKey(const std::string& key) { return Opened().values.count(key) != 0; }

bool Settings::DeleteKey(const std::string& key)
{
    Store& s = Opened();
    // Deleting an absent key counts as success and leaves the file untouched.
    if (s.values.erase(key) == 0)
        return true;
    return Persist(s);
}

bool Settings::DeleteAll()
{
    Store& s = Opened();
    s.values.clear();
    return Persist(s);
}

// The setters already write, so this serves to try again after one of them reported false.
bool Settings::Save() { return Persist(Opened()); }

void Settings::Open(const std::filesystem::path& folder)
{
    Store& s = State();
    s.folder = folder;
    s.open = true;
    LoadFile(s);
}

std::filesystem::path Settings::FilePath() { return Opened().folder / kFileName; }

// Nothing is written here. The next access starts over with the application's data folder, not the
// one last given to Open.
void Settings::Close() { State() = Store{}; }

} // namespace Brenso::Engine
