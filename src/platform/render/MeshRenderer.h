// Draws the object's MeshFilter mesh with a material (its "_MainTex", "_Color" and every other
// property go to the shader).
#pragma once

#include <memory>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace Brenso::Render {

class MeshRenderer : public Drawable {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    void Draw(SpriteBatch& batch) override;

private:
    std::shared_ptr<Material> material_;
    std::vector<GpuVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Brenso::Render
