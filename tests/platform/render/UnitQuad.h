// A drawable for render tests: one unit quad at its object's position with the given texture,
// counting how often it was asked for its triangles.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/render/Drawable.h"

namespace Brenso::Render::Testing {

class UnitQuad : public Drawable {
public:
    Texture* texture = nullptr;
    int built = 0;

    void Draw(SpriteBatch& batch) override
    {
        ++built;
        const auto p = GetTransform().Position();
        const GpuVertex corners[4] = {MakeVertex({p.x, p.y, p.z}, 0, 0, Engine::Color::White()),
                                      MakeVertex({p.x, p.y + 1, p.z}, 0, 1, Engine::Color::White()),
                                      MakeVertex({p.x + 1, p.y + 1, p.z}, 1, 1, Engine::Color::White()),
                                      MakeVertex({p.x + 1, p.y, p.z}, 1, 0, Engine::Color::White())};
        batch.AddQuad(texture, nullptr, SortingLayerOrder(), corners);
    }
};

} // namespace Brenso::Render::Testing
