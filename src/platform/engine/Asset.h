// A loaded resource kept in the resource cache. Each asset type T derives from Asset and provides
//   static std::shared_ptr<T> FromBytes(std::string bytes, const std::string& resourcePath);
// which may throw on bad content (the load then gives null and one console line).
#pragma once

#include <memory>
#include <string>

#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& ResourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    static std::shared_ptr<TextAsset> FromBytes(std::string bytes, const std::string& resourcePath);

private:
    std::string text_;
};

class JsonAsset : public Asset {
public:
    explicit JsonAsset(Json::JsonValue root) : root_(std::move(root)) {}
    const Json::JsonValue& Root() const { return root_; }
    static std::shared_ptr<JsonAsset> FromBytes(std::string bytes, const std::string& resourcePath);

private:
    Json::JsonValue root_;
};

} // namespace Brenso::Engine
