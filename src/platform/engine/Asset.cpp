// Built-in asset kinds: plain text and parsed JSON.
#include "platform/engine/Asset.h"

#include "platform/json/JsonDocument.h"

namespace Brenso::Engine {

std::shared_ptr<TextAsset> TextAsset::FromBytes(std::string bytes, const std::string&)
{
    return std::make_shared<TextAsset>(std::move(bytes));
}

std::shared_ptr<JsonAsset> JsonAsset::FromBytes(std::string bytes, const std::string& resourcePath)
{
    return std::make_shared<JsonAsset>(Json::JsonDocument::Parse(bytes, resourcePath));
}

} // namespace Brenso::Engine
