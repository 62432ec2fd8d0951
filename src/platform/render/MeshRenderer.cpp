// Mesh drawing.
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"

namespace Brenso::Render {

// Turns the object's mesh into world-space vertices and hands them to the batch with the material
// and sorting layer order. An object lacking a mesh, a material or consistent arrays draws
// nothing.
void MeshRenderer::Draw(SpriteBatch& batch)
{
    MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->GetMesh() || !material_ || !filter->GetMesh()->IsValid()) {
        return;
    }
    const Mesh& mesh = *filter->GetMesh();
    const Engine::Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    // The buffers are members so that their capacity is reused from one draw to the next.
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // IsValid has ensured that a non-empty uv or colour array has one entry per vertex.
        const Engine::Vector2 uv = mesh.uv.empty() ? Engine::Vector2{} : mesh.uv[i];
        const Engine::Color color = mesh.colors.empty() ? Engine::Color::White() : mesh.colors[i];
        vertices_.push_back(MakeVertex(toWorld.MultiplyPoint3x4(mesh.vertices[i]), uv.x, uv.y, color));
    }
    for (int index : mesh.triangles) {
        indices_.push_back(static_cast<std::uint32_t>(index));
    }
    batch.Add(material_->MainTexture().get(), material_.get(), SortingLayerOrder(), vertices_, indices_);
}

} // namespace Brenso::Render
