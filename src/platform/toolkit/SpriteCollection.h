// A sprite collection: one atlas texture and the definitions of its sprites, loaded from
// "Collection/<key>" (a JSON file naming its PNG page beside it).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Texture.h"

namespace Brenso::Toolkit {

struct SpriteDefinition {
    std::string name;
    int id = 0;
    Engine::Rect pixelRect;    // on the atlas page, origin top-left (as the page file)
    Engine::Rect uvRect;       // texture coordinates, origin bottom-left
    Engine::Rect bounds;       // local mesh rectangle in world units (its minimum corner and size)
    Engine::Vector2 texelSize; // world units per pixel

    float PixelWidth() const { return bounds.width / texelSize.x; }
    float PixelHeight() const { return bounds.height / texelSize.y; }
};

class SpriteCollection : public Engine::Asset {
public:
    // Parses the definitions and loads the page from the same folder. Throws on bad content.
    static std::shared_ptr<SpriteCollection> FromBytes(std::string bytes, const std::string& resourcePath);
    // Builds a collection from parsed parts (tests, generated pages).
    SpriteCollection(std::string name, std::vector<SpriteDefinition> definitions,
                     std::shared_ptr<Render::Texture> texture);

    const std::string& Name() const { return name_; }
    // -1 when no sprite has that name.
    int GetSpriteIdByName(const std::string& name) const;
    // Null for an id outside the collection.
    const SpriteDefinition* Definition(int id) const;
    const SpriteDefinition* Definition(const std::string& name) const;
    int Count() const { return static_cast<int>(definitions_.size()); }
    bool IsEmpty() const { return definitions_.empty(); }

    // Null once the textures were unloaded.
    const std::shared_ptr<Render::Texture>& Texture() const { return texture_; }
    std::vector<std::shared_ptr<Render::Texture>> Textures() const;
    // Releases the page; sprites of this collection then draw nothing until it is loaded again.
    void UnloadTextures();

private:
    std::string name_;
    std::vector<SpriteDefinition> definitions_;
    std::unordered_map<std::string, int> idsByName_;
    std::shared_ptr<Render::Texture> texture_;
};

} // namespace Brenso::Toolkit
