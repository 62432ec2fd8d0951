// A triangle mesh in local space: vertices, texture coordinates, optional vertex colours and
// triangles as index triples.
#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Render {

class Mesh {
public:
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Color> colors; // empty: white
    std::vector<int> triangles;

    void Clear();
    // True when every triangle index names a vertex and the uv/colour arrays match the vertices.
    bool IsValid() const;
};

} // namespace Brenso::Render
