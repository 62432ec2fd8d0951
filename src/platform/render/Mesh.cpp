// Meshes.
#include "platform/render/Mesh.h"

namespace Brenso::Render {

// Empties a mesh and checks that its arrays fit together, which lets drawing index them directly.
void Mesh::Clear()
{
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

bool Mesh::IsValid() const
{
    // Seven indices fail, since 7 % 3 is 1; an empty mesh passes.
    if (triangles.size() % 3 != 0 || (!uv.empty() && uv.size() != vertices.size()) ||
        (!colors.empty() && colors.size() != vertices.size())) {
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return false;
        }
    }
    return true;
}

} // namespace Brenso::Render
