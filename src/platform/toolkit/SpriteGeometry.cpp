// Sprite quad geometry.
#include "platform/toolkit/SpriteGeometry.h"

#include <algorithm>

namespace Brenso::Toolkit {

namespace {
// Computes the corner positions and texture coordinates of sprite quads in three forms: whole,
// clipped and nine-slice. Each form first works out unscaled local positions from the sprite's
// bounds or a requested size, then passes them through Scaled, which multiplies positions and
// leaves texture coordinates alone. A negative scale therefore mirrors the picture by swapping the
// order of min and max.
SpriteQuad Scaled(SpriteQuad quad, Engine::Vector3 scale)
{
    quad.min = {quad.min.x * scale.x, quad.min.y * scale.y};
    quad.max = {quad.max.x * scale.x, quad.max.y * scale.y};
    return quad;
}
} // namespace

SpriteQuad PlainSpriteQuad(const SpriteDefinition& sprite, Engine::Vector3 scale)
{
    const Engine::Rect& b = sprite.bounds;
    const Engine::Rect& uv = sprite.uvRect;
    return Scaled({{b.x, b.y}, {b.XMax(), b.YMax()}, {uv.x, uv.y}, {uv.XMax(), uv.YMax()}}, scale);
}

SpriteQuad ClippedSpriteQuad(const SpriteDefinition& sprite, Engine::Rect clip, Engine::Vector3 scale)
{
    const float x0 = std::clamp(clip.x, 0.0f, 1.0f);
    const float y0 = std::clamp(clip.y, 0.0f, 1.0f);
    // The lower limit is x0, so a negative width collapses to an empty quad instead of an inverted
    // one. A clip at 0.75 with width 0.5 ends at 1.
    const float x1 = std::clamp(clip.x + clip.width, x0, 1.0f);
    const float y1 = std::clamp(clip.y + clip.height, y0, 1.0f);
    const Engine::Rect& b = sprite.bounds;
    const Engine::Rect& uv = sprite.uvRect;
    // The same fractions cut both the bounds and the texture, so the visible part keeps its place
    // and is not stretched.
    return Scaled({{b.x + b.width * x0, b.y + b.height * y0},
                   {b.x + b.width * x1, b.y + b.height * y1},
                   {uv.x + uv.width * x0, uv.y + uv.height * y0},
                   {uv.x + uv.width * x1, uv.y + uv.height * y1}},
                  scale);
}

std::vector<SpriteQuad> SlicedSpriteQuads(const SpriteDefinition& sprite, Engine::Vector2 dimensions, Anchor anchor,
                                          SliceBorders borders, Engine::Vector3 scale)
{
    // Converts pixels to world units: 200 pixels at 0.01 units each are 2 units wide.
    const float width = dimensions.x * sprite.texelSize.x;
    const float height = dimensions.y * sprite.texelSize.y;
    float left = borders.left * sprite.bounds.width;
    float right = borders.right * sprite.bounds.width;
    float bottom = borders.bottom * sprite.bounds.height;
    float top = borders.top * sprite.bounds.height;
    // Borders wider than the box shrink in proportion instead of overlapping. With left 0.3, right
    // 0.1 and width 0.2, the factor is 0.5, giving 0.15 and 0.05 and leaving the middle no room.
    if (left + right > width && left + right > 0.0f) {
        const float shrink = width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > height && bottom + top > 0.0f) {
        const float shrink = height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const Engine::Vector2 origin = AnchorFraction(anchor);
    // The anchor point becomes the local origin: a fraction of 0.5 with width 2 spans -1 to 1.
    const float x0 = -origin.x * width;
    const float y0 = -origin.y * height;
    const float xs[4] = {x0, x0 + left, x0 + width - right, x0 + width};
    const float ys[4] = {y0, y0 + bottom, y0 + height - top, y0 + height};
    const Engine::Rect& uv = sprite.uvRect;
    // The texture cuts use the original fractions, not the shrunken sizes, so squeezed corners
    // still show their whole artwork.
    const float us[4] = {uv.x, uv.x + borders.left * uv.width, uv.XMax() - borders.right * uv.width, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + borders.bottom * uv.height, uv.YMax() - borders.top * uv.height, uv.YMax()};

    std::vector<SpriteQuad> quads;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells without area are skipped. With all borders zero, only the middle cell remains
            // and the result is one stretched quad; a box of zero width or height gives none.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            quads.push_back(Scaled({{xs[column], ys[row]},
                                    {xs[column + 1], ys[row + 1]},
                                    {us[column], vs[row]},
                                    {us[column + 1], vs[row + 1]}},
                                   scale));
        }
    }
    return quads;
}

} // namespace Brenso::Toolkit
