// Resources by path over several roots, searched in order (Init's roots; AddRoot puts one in
// front). A resource path has no extension ("Text/1", "Prefab/RedDiamond"): the file found is the
// first of path, path.json, path.txt, path.png in the first root that has one. Loads are cached
// by path until Unload/UnloadUnused.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

// Progress of an asynchronous load: the file is read on a worker thread, the asset is made on the
// main thread in a later frame. Poll IsDone/Progress once a frame.
class LoadRequest {
public:
    float Progress() const { return progress_.load(); }
    bool IsDone() const { return done_.load(); }
    // The asset, or null when the path was not found or the content was bad.
    std::shared_ptr<Asset> GetAsset() const { return asset_; }
    template <class T> std::shared_ptr<T> Get() const { return std::dynamic_pointer_cast<T>(asset_); }
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::shared_ptr<Asset> asset_;
};

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root); // searched first
    static const std::vector<std::filesystem::path>& Roots();

    static std::optional<std::filesystem::path> FindFile(const std::string& resourcePath);
    static bool Exists(const std::string& resourcePath) { return FindFile(resourcePath).has_value(); }
    static std::optional<std::string> ReadBytes(const std::string& resourcePath);

    // Not cached: the current file content.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // Cached; throws Json::JsonError when missing or malformed.
    static Json::JsonValue LoadJson(const std::string& resourcePath);

    // Cached typed load; null (with one console line) when missing or bad.
    template <class T> static std::shared_ptr<T> Load(const std::string& resourcePath)
    {
        auto asset = LoadCached(resourcePath, [](std::string bytes, const std::string& path) -> std::shared_ptr<Asset> {
            return T::FromBytes(std::move(bytes), path);
        });
        return std::dynamic_pointer_cast<T>(asset);
    }
    template <class T> static std::shared_ptr<LoadRequest> LoadAsync(const std::string& resourcePath)
    {
        return StartAsync(resourcePath, [](std::string bytes, const std::string& path) -> std::shared_ptr<Asset> {
            return T::FromBytes(std::move(bytes), path);
        });
    }

    static bool IsCached(const std::string& resourcePath);
    static void Unload(const std::string& resourcePath);
    // Drops every cached asset that nothing outside the cache holds.
    static void UnloadUnused();
    // Reclaims memory nothing refers to; with reference-counted assets this is UnloadUnused.
    static void CollectGarbage() { UnloadUnused(); }
    static void Clear();
    // Application internals: finishes asynchronous loads whose file has been read.
    static void PollAsync();

    using Maker = std::function<std::shared_ptr<Asset>(std::string, const std::string&)>;

private:
    static std::shared_ptr<Asset> LoadCached(const std::string& resourcePath, const Maker& make);
    static std::shared_ptr<LoadRequest> StartAsync(const std::string& resourcePath, Maker make);
};

} // namespace Brenso::Engine
