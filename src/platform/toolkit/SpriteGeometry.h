// The quads of plain, clipped and nine-slice sprites in the sprite's local space (before the
// object's transform), computed from a sprite definition. Kept free of components so the
// geometry can be checked on its own.
#pragma once

#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Anchor.h"
#include "platform/toolkit/SpriteCollection.h"

namespace Brenso::Toolkit {

struct SpriteQuad {
    Engine::Vector2 min, max;     // local positions
    Engine::Vector2 uvMin, uvMax; // texture coordinates
};

// Borders of a nine-slice sprite as fractions of the sprite's own width and height.
struct SliceBorders {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

SpriteQuad PlainSpriteQuad(const SpriteDefinition& sprite, Engine::Vector3 scale);

// `clip` is the visible part in fractions of the sprite: x min, y min, width, height (0..1),
// clamped to the sprite.
SpriteQuad ClippedSpriteQuad(const SpriteDefinition& sprite, Engine::Rect clip, Engine::Vector3 scale);

// A box of `dimensions` pixels (the sprite's texel size gives its size in units) placed by
// `anchor`, its corners kept at their natural size and its edges and middle stretched. Borders
// wider than the box shrink in proportion. Empty cells are left out.
std::vector<SpriteQuad> SlicedSpriteQuads(const SpriteDefinition& sprite, Engine::Vector2 dimensions, Anchor anchor,
                                          SliceBorders borders, Engine::Vector3 scale);

} // namespace Brenso::Toolkit
