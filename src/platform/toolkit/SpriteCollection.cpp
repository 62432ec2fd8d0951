// Sprite collection loading and lookups.
#include "platform/toolkit/SpriteCollection.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Resources.h"

namespace Brenso::Toolkit {

namespace {
// Builds a collection from a JSON description and the atlas page beside it, then answers lookups
// by id or name. FromBytes checks and converts each sprite, loads the page and hands both to the
// constructor, which indexes the names. Ids double as positions in the definition vector, so the
// name lookup only has to produce an id.
Engine::Rect ReadRect(const nlohmann::json& value)
{
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(), value.at(3).get<float>()};
}

std::string FolderOf(const std::string& resourcePath)
{
    // The slash is kept so a file name can be appended: "Collection/ui" gives "Collection/". A
    // path without a slash gives an empty folder.
    const auto slash = resourcePath.rfind('/');
    return slash == std::string::npos ? std::string() : resourcePath.substr(0, slash + 1);
}
} // namespace

SpriteCollection::SpriteCollection(std::string name, std::vector<SpriteDefinition> definitions,
                                   std::shared_ptr<Render::Texture> texture)
    : name_(std::move(name)), definitions_(std::move(definitions)), texture_(std::move(texture))
{
    // This reads the member because the parameter has been moved from. For a repeated name,
    // emplace keeps the first id.
    for (const SpriteDefinition& definition : definitions_) {
        idsByName_.emplace(definition.name, definition.id);
    }
}

std::shared_ptr<SpriteCollection> SpriteCollection::FromBytes(std::string bytes, const std::string& resourcePath)
{
    const nlohmann::json root = nlohmann::json::parse(bytes);
    const int pageWidth = root.at("textureWidth").get<int>();
    const int pageHeight = root.at("textureHeight").get<int>();
    std::vector<SpriteDefinition> definitions;
    for (const nlohmann::json& sprite : root.at("sprites")) {
        SpriteDefinition definition;
        definition.name = sprite.at("name").get<std::string>();
        definition.id = sprite.at("id").get<int>();
        // Definition indexes the vector by id, so a gap, repeat or reordering would return the
        // wrong sprite.
        if (definition.id != static_cast<int>(definitions.size())) {
            throw std::runtime_error("sprite ids must run 0, 1, 2, ... in " + resourcePath);
        }
        definition.pixelRect = ReadRect(sprite.at("rect"));
        definition.bounds = ReadRect(sprite.at("bounds"));
        definition.texelSize = {sprite.at("texelSize").at(0).get<float>(), sprite.at("texelSize").at(1).get<float>()};
        const Engine::Rect& p = definition.pixelRect;
        // Flips the vertical origin. On a page 256 high, a rect with y 0 and height 64 starts at v
        // = 1 - 64 / 256 = 0.75 and covers the top quarter, 0.75 to 1.
        definition.uvRect = {p.x / pageWidth, 1.0f - (p.y + p.height) / pageHeight, p.width / pageWidth,
                             p.height / pageHeight};
        // The reference p points into this definition, so the move has to come after its last use.
        definitions.push_back(std::move(definition));
    }
    const std::string pagePath = FolderOf(resourcePath) + root.at("texture").get<std::string>();
    const std::optional<std::string> page = Engine::Resources::ReadBytes(pagePath);
    // Failing here means a collection is never returned from a file whose page could not be read.
    if (!page) {
        throw std::runtime_error("missing atlas page " + pagePath);
    }
    auto texture = Render::Texture::FromBytes(*page, pagePath);
    return std::make_shared<SpriteCollection>(root.at("name").get<std::string>(), std::move(definitions),
                                              std::move(texture));
}

int SpriteCollection::GetSpriteIdByName(const std::string& name) const
{
    auto found = idsByName_.find(name);
    return found == idsByName_.end() ? -1 : found->second;
}

const SpriteDefinition* SpriteCollection::Definition(int id) const
{
    // Lookups by an unknown name arrive here as -1 and also end as null.
    if (id < 0 || id >= static_cast<int>(definitions_.size())) {
        return nullptr;
    }
    return &definitions_[static_cast<std::size_t>(id)];
}

const SpriteDefinition* SpriteCollection::Definition(const std::string& name) const
{
    return Definition(GetSpriteIdByName(name));
}

std::vector<std::shared_ptr<Render::Texture>> SpriteCollection::Textures() const
{
    // An unloaded page gives an empty list, so callers get no null entry to check for.
    if (!texture_) {
        return {};
    }
    return {texture_};
}

// Drops only this collection's share of the texture; another holder keeps it alive. The
// definitions and name lookups go on working.
void SpriteCollection::UnloadTextures() { texture_.reset(); }

} // namespace Brenso::Toolkit
