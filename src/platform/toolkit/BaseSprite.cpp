// Shared sprite behaviour.
#include "platform/toolkit/BaseSprite.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Brenso::Toolkit {

// Resolves a sprite from its collection and turns it into quads for bounds and drawing. Awake or a
// Switch call sets collection_ and spriteId_, and CurrentSprite turns the pair into a definition
// or null, from which LocalBounds and Draw both start. The quads come from the subclass's
// BuildQuads, so a clipped sprite's bounds match what it draws.
void BaseSprite::Awake()
{
    // A collection set by code before waking wins over the scene-file key.
    if (collection_ || collectionKey.empty()) {
        return;
    }
    auto collection = Engine::Resources::Load<SpriteCollection>("Collection/" + collectionKey);
    if (!collection) {
        return;
    }
    if (!SwitchCollectionAndSprite(collection, spriteName)) {
        Engine::Log::Warning("No sprite " + spriteName + " in " + collectionKey);
        // Kept although the name is missing, so that a later SetSprite can still pick a sprite
        // from it; spriteId_ stays as it was.
        collection_ = std::move(collection);
    }
}

const SpriteDefinition* BaseSprite::CurrentSprite() const
{
    return collection_ ? collection_->Definition(spriteId_) : nullptr;
}

bool BaseSprite::SetSprite(const std::string& name)
{
    if (!collection_) {
        return false;
    }
    const int id = collection_->GetSpriteIdByName(name);
    if (id < 0) {
        return false;
    }
    spriteId_ = id;
    ShapeChanged();
    return true;
}

void BaseSprite::SetSprite(int id)
{
    spriteId_ = id;
    ShapeChanged();
}

bool BaseSprite::SwitchCollectionAndSprite(std::shared_ptr<SpriteCollection> collection, const std::string& name)
{
    if (!collection || collection->GetSpriteIdByName(name) < 0) {
        return false;
    }
    spriteId_ = collection->GetSpriteIdByName(name);
    collection_ = std::move(collection);
    ShapeChanged();
    return true;
}

void BaseSprite::SwitchCollectionAndSprite(std::shared_ptr<SpriteCollection> collection, int id)
{
    collection_ = std::move(collection);
    spriteId_ = id;
    ShapeChanged();
}

Engine::Rect BaseSprite::LocalBounds() const
{
    const SpriteDefinition* sprite = CurrentSprite();
    if (sprite == nullptr) {
        return {};
    }
    // The box starts inside out, so the first quad sets all four sides; with no quads minX stays
    // above maxX and the result is empty.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<SpriteQuad> quads;
    BuildQuads(*sprite, quads);
    for (const SpriteQuad& quad : quads) {
        // Both corners count towards each side, so a mirrored quad works too: min.x 3 and max.x -3
        // give minX -3, maxX 3 and width 6.
        minX = std::min({minX, quad.min.x, quad.max.x});
        minY = std::min({minY, quad.min.y, quad.max.y});
        maxX = std::max({maxX, quad.min.x, quad.max.x});
        maxY = std::max({maxY, quad.min.y, quad.max.y});
    }
    if (minX > maxX) {
        return {};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Engine::Rect BaseSprite::WorldBounds() const
{
    const Engine::Rect local = LocalBounds();
    return Render::TransformBounds(GetTransform().LocalToWorldMatrix(), local);
}

void BaseSprite::Draw(Render::SpriteBatch& batch)
{
    const SpriteDefinition* sprite = CurrentSprite();
    if (sprite == nullptr || !collection_->Texture()) {
        return;
    }
    const Engine::Transform& transform = GetTransform();
    const Engine::Matrix4x4& toWorld = transform.LocalToWorldMatrix();
    const Render::ColorBytes color = Render::ColorBytes::From(color_);
    if (!CornersHold(sprite, transform.WorldVersion(), color)) {
        // Drawing happens on the main thread only: one buffer serves every sprite.
        static std::vector<SpriteQuad> quads;
        quads.clear();
        BuildQuads(*sprite, quads);
        corners_.resize(quads.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const SpriteQuad& quad = quads[i];
            Render::SpriteBatch::RectCorners(toWorld, quad.min, quad.max, quad.uvMin, quad.uvMax, color,
                                             corners_[i].vertex);
        }
        cornersBuilt_ = true;
        cornersSprite_ = sprite;
        cornersWorldVersion_ = transform.WorldVersion();
        cornersShapeVersion_ = shapeVersion_;
        cornersColor_ = color;
    }
    Render::Texture* texture = collection_->Texture().get();
    const int layer = SortingLayerOrder();
    for (const Corners& quad : corners_) {
        batch.AddQuad(texture, nullptr, layer, quad.vertex);
    }
}

bool BaseSprite::CornersHold(const SpriteDefinition* sprite, std::uint32_t worldVersion, Render::ColorBytes color) const
{
    return cornersBuilt_ && cornersSprite_ == sprite && cornersWorldVersion_ == worldVersion &&
           cornersShapeVersion_ == shapeVersion_ && cornersColor_.r == color.r && cornersColor_.g == color.g &&
           cornersColor_.b == color.b && cornersColor_.a == color.a;
}

} // namespace Brenso::Toolkit
