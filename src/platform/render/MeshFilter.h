// Holds the mesh a MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace Brenso::Render {

class MeshFilter : public Engine::Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Brenso::Render
