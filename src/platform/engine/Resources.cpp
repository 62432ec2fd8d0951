// Root search, the cache and asynchronous reads. Files are read on worker threads; assets are
// made on the main thread (render assets need the GL context there) when the frame polls.
#include "platform/engine/Resources.h"

#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/json/JsonError.h"

namespace Brenso::Engine {

namespace {
// The empty entry comes first, so a path that already carries its extension, such as
// "Text/1.json", is found as written.
const char* const kExtensions[] = {"", ".json", ".txt", ".png"};

// A read in flight. The maker waits here beside the bytes until PollAsync runs it; the request is
// shared with the caller, who may drop it early.
struct PendingLoad {
    std::shared_ptr<LoadRequest> request;
    std::future<std::optional<std::string>> bytes;
    Resources::Maker make;
};

// Holds no lock: workers must stay away from it. They get their own copy of the file path and
// report through the future and the request's atomics.
struct Store {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<PendingLoad> pending;
};

Store& State()
{
    static Store store;
    return store;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is not a failure: it gives an empty string, while nullopt means the file could
    // not be opened or read.
    if (in.bad())
        return std::nullopt;
    return text.str();
}

// Resource paths are relative and may not climb out of a root.
bool IsSafe(const std::string& resourcePath)
{
    if (resourcePath.empty() || resourcePath.front() == '/')
        return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused even though it would
    // stay inside the root.
    for (const auto& part : std::filesystem::path(resourcePath))
        if (part == "..")
            return false;
    return true;
}

std::shared_ptr<Asset> Make(const Resources::Maker& make, std::string bytes, const std::string& resourcePath)
{
    // A maker's exception becomes a log line and null, so one bad file cannot break out of
    // PollAsync and hold up the other pending loads.
    try {
        std::shared_ptr<Asset> asset = make(std::move(bytes), resourcePath);
        if (asset)
            asset->SetResourcePath(resourcePath);
        return asset;
    } catch (const std::exception& error) {
        Log::Error("Cannot load resource " + resourcePath + ": " + error.what());
        return nullptr;
    }
}
} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { State().roots = std::move(roots); }

// Changing the roots leaves the cache alone: a path loaded earlier keeps its asset until it is
// unloaded, even if the new root has a file for it.
void Resources::AddRoot(std::filesystem::path root) { State().roots.insert(State().roots.begin(), std::move(root)); }

const std::vector<std::filesystem::path>& Resources::Roots() { return State().roots; }

std::optional<std::filesystem::path> Resources::FindFile(const std::string& resourcePath)
{
    if (!IsSafe(resourcePath))
        return std::nullopt;
    std::error_code ec;
    // Root order outranks extension order: "1.png" in the first root wins over "1.json" in the
    // second. The error_code overload makes a path that cannot be examined count as no match
    // instead of throwing.
    for (const auto& root : State().roots)
        for (const char* extension : kExtensions) {
            std::filesystem::path candidate = root / (resourcePath + extension);
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadBytes(const std::string& resourcePath)
{
    auto file = FindFile(resourcePath);
    if (!file)
        return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) { return ReadBytes(resourcePath); }

Json::JsonValue Resources::LoadJson(const std::string& resourcePath)
{
    auto& cache = State().cache;
    // The cache is keyed by path alone, so the entry may be an asset of another type. Then the
    // cast fails, the file is read again and the JSON asset replaces the entry; earlier holders
    // keep the old one.
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto json = std::dynamic_pointer_cast<JsonAsset>(it->second))
            return json->Root();
    auto bytes = ReadBytes(resourcePath);
    if (!bytes)
        throw Json::JsonError(resourcePath, {}, "resource not found");
    // Malformed content throws before the cache is touched, so a later call reads the file afresh.
    auto asset = JsonAsset::FromBytes(std::move(*bytes), resourcePath);
    asset->SetResourcePath(resourcePath);
    cache[resourcePath] = asset;
    return asset->Root();
}

std::shared_ptr<Asset> Resources::LoadCached(const std::string& resourcePath, const Maker& make)
{
    auto& cache = State().cache;
    // A hit is returned whatever its type; Load<T> then casts it and gives null on a mismatch,
    // without reading the file again.
    if (auto it = cache.find(resourcePath); it != cache.end())
        return it->second;
    auto bytes = ReadBytes(resourcePath);
    if (!bytes) {
        Log::Warning("Resource not found: " + resourcePath);
        return nullptr;
    }
    auto asset = Make(make, std::move(*bytes), resourcePath);
    // Failures are not cached, so the next call tries the file again.
    if (asset)
        cache[resourcePath] = asset;
    return asset;
}

std::shared_ptr<LoadRequest> Resources::StartAsync(const std::string& resourcePath, Maker make)
{
    auto request = std::make_shared<LoadRequest>();
    request->path_ = resourcePath;
    auto& cache = State().cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        request->asset_ = it->second;
        request->progress_ = 1.0f;
        request->done_ = true;
        return request;
    }
    // The search runs on the calling thread because it reads the root list; the worker gets only
    // the finished path.
    auto file = FindFile(resourcePath);
    std::future<std::optional<std::string>> bytes;
    if (file) {
        // The lambda holds the request by shared pointer, which keeps its progress field alive
        // even when the caller has let go.
        bytes = std::async(std::launch::async, [path = *file, request] {
            auto content = ReadFile(path);
            request->progress_ = 0.9f;
            return content;
        });
    } else {
        // A missing file gets a future that is ready at once, so it takes the same way through
        // PollAsync, which logs the warning and marks the request done.
        std::promise<std::optional<std::string>> missing;
        missing.set_value(std::nullopt);
        bytes = missing.get_future();
    }
    State().pending.push_back({request, std::move(bytes), std::move(make)});
    return request;
}

void Resources::PollAsync()
{
    auto& pending = State().pending;
    for (std::size_t i = 0; i < pending.size();) {
        PendingLoad& load = pending[i];
        // A zero wait only asks whether the read has finished, so the frame does not stall on a
        // slow file.
        if (load.bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        std::optional<std::string> bytes = load.bytes.get();
        const std::string& path = load.request->path_;
        auto& cache = State().cache;
        // The path may have been loaded since the request began. Two requests for one path both
        // read the file, but the second takes the asset the first has cached and its bytes are
        // dropped.
        if (auto it = cache.find(path); it != cache.end()) {
            load.request->asset_ = it->second;
        } else if (bytes) {
            load.request->asset_ = Make(load.make, std::move(*bytes), path);
            if (load.request->asset_)
                cache[path] = load.request->asset_;
        } else {
            Log::Warning("Resource not found: " + path);
        }
        load.request->progress_ = 1.0f;
        // Set after the asset: whoever sees IsDone as true on this atomic also sees the final
        // asset pointer.
        load.request->done_ = true;
        // Comes last because load and path refer into this element. The next entry moves to index
        // i, which therefore does not advance.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool Resources::IsCached(const std::string& resourcePath) { return State().cache.count(resourcePath) != 0; }

void Resources::Unload(const std::string& resourcePath) { State().cache.erase(resourcePath); }

void Resources::UnloadUnused()
{
    // A count of one means that only the cache holds the asset. One held by another cached asset
    // may survive this pass and go in the next, since the map's order is unspecified.
    std::erase_if(State().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::Clear()
{
    // Waits for the running reads first, so no worker is still busy with a file once this returns.
    for (auto& load : State().pending)
        if (load.bytes.valid())
            load.bytes.wait();
    State().pending.clear();
    State().cache.clear();
}

} // namespace Brenso::Engine
