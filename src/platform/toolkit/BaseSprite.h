// What the three sprite kinds share: the collection and sprite shown, colour and scale. A sprite
// whose collection has lost its textures draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Drawable.h"
#include "platform/toolkit/SpriteCollection.h"
#include "platform/toolkit/SpriteGeometry.h"

namespace Brenso::Toolkit {

class BaseSprite : public Render::Drawable {
public:
    // Scene-file fields: the collection key ("Collection/<key>" is loaded when the object
    // wakes) and the sprite name.
    std::string collectionKey;
    std::string spriteName;

    template <class Self> static void DescribeSprite(Engine::FieldSet<Self>& f)
    {
        f.Field("collection", &BaseSprite::collectionKey)
            .Field("sprite", &BaseSprite::spriteName)
            .Custom("color",
                    [](const Json::JsonValue& v, Self& self, const Engine::ReferenceResolver& r) {
                        Engine::Color color;
                        Engine::FieldReader<Engine::Color>::Read(v, color, r);
                        self.SetColor(color);
                    })
            .Custom("scale",
                    [](const Json::JsonValue& v, Self& self, const Engine::ReferenceResolver& r) {
                        Engine::Vector3 scale;
                        Engine::FieldReader<Engine::Vector3>::Read(v, scale, r);
                        self.SetScale(scale);
                    })
            .Custom("sortingLayer",
                    [](const Json::JsonValue& v, Self& self, const Engine::ReferenceResolver&) {
                        self.SetSortingLayerName(v.As<std::string>());
                    })
            .Custom("sortingOrder", [](const Json::JsonValue& v, Self& self, const Engine::ReferenceResolver&) {
                self.SetSortingOrder(v.As<int>());
            });
    }

    void Awake() override;

    const std::shared_ptr<SpriteCollection>& Collection() const { return collection_; }
    int SpriteId() const { return spriteId_; }
    // Null when no sprite is set or the id is outside the collection.
    const SpriteDefinition* CurrentSprite() const;

    // False (and nothing changes) when the collection lacks the name.
    bool SetSprite(const std::string& name);
    void SetSprite(int id);
    bool SwitchCollectionAndSprite(std::shared_ptr<SpriteCollection> collection, const std::string& name);
    void SwitchCollectionAndSprite(std::shared_ptr<SpriteCollection> collection, int id);

    Engine::Color GetColor() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    Engine::Vector3 GetScale() const { return scale_; }
    void SetScale(Engine::Vector3 scale)
    {
        scale_ = scale;
        ShapeChanged();
    }

    // Kept for callers that refresh textures after attaching; pages upload themselves when drawn.
    void ReloadTextures() {}

    // The sprite's rectangle in local space (scale applied); empty without a sprite.
    Engine::Rect LocalBounds() const;
    // The local rectangle's corners taken to world space, as an axis-aligned box.
    Engine::Rect WorldBounds() const;

    void Draw(Render::SpriteBatch& batch) override;

protected:
    // Appends the sprite's quads to `out` (a buffer reused across sprites and frames).
    virtual void BuildQuads(const SpriteDefinition& sprite, std::vector<SpriteQuad>& out) const = 0;
    // Every setter of something BuildQuads reads calls this.
    void ShapeChanged() { ++shapeVersion_; }

private:
    // The world-space corners last drawn, and what they were built from: most sprites stand still
    // and keep their look, and then draw from them without rebuilding.
    struct Corners {
        Render::GpuVertex vertex[4];
    };
    bool CornersHold(const SpriteDefinition* sprite, std::uint32_t worldVersion, Render::ColorBytes color) const;

    std::shared_ptr<SpriteCollection> collection_;
    int spriteId_ = -1;
    Engine::Color color_ = Engine::Color::White();
    Engine::Vector3 scale_ = Engine::Vector3::One();
    std::uint32_t shapeVersion_ = 0;
    std::vector<Corners> corners_;
    bool cornersBuilt_ = false;
    const SpriteDefinition* cornersSprite_ = nullptr;
    std::uint32_t cornersWorldVersion_ = 0;
    std::uint32_t cornersShapeVersion_ = 0;
    Render::ColorBytes cornersColor_;
};

} // namespace Brenso::Toolkit
