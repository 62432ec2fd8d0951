// PhysicsDebugView: draws a physics world's debug data (shapes, joints, centres of mass, contact
// points, as the flags ask) as wide lines over a camera's picture. Each Draw collects the world's
// primitives anew and sends them in one draw call; nothing is built while the device wants no
// geometry (headless).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/DebugDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteBatch.h"

namespace Brenso::Physics {
class World;
}

namespace Brenso::Lines {

class PhysicsDebugView : public Physics::DebugDraw {
public:
    static constexpr float LineWidthPixels = 2.0f;
    static constexpr int CircleSegments = 24;
    static constexpr float FillAlpha = 0.25f;    // of a solid shape's inside, against its outline
    static constexpr float AxisLength = 0.4f;    // of a centre of mass's axes, in world units
    static constexpr float ContactPointSize = 1; // times the size the world asks for

    // `worldPerPixel`: world units per screen pixel of the camera, so lines keep their width.
    void Draw(const Physics::World& world, const Engine::Matrix4x4& viewProjection, Render::Material* material,
              float worldPerPixel);
    // The triangles of the last Draw, in world coordinates.
    const Render::Mesh& GetMesh() const { return mesh_; }

    // The information panel's lines: what the world holds.
    static std::vector<std::string> PanelLines(const Physics::World& world);

    void DrawPolygon(const Physics::PhysicsVector2* vertices, int count, const Physics::DebugColor& color) override;
    void DrawSolidPolygon(const Physics::PhysicsVector2* vertices, int count,
                          const Physics::DebugColor& color) override;
    void DrawCircle(Physics::PhysicsVector2 center, FixedNumber radius, const Physics::DebugColor& color) override;
    void DrawSolidCircle(Physics::PhysicsVector2 center, FixedNumber radius, Physics::PhysicsVector2 axis,
                         const Physics::DebugColor& color) override;
    void DrawSegment(Physics::PhysicsVector2 p1, Physics::PhysicsVector2 p2, const Physics::DebugColor& color) override;
    void DrawTransform(const Physics::PhysicsTransform& transform) override;
    void DrawPoint(Physics::PhysicsVector2 point, float size, const Physics::DebugColor& color) override;

private:
    void AddLine(const std::vector<Engine::Vector3>& points, Engine::Color color);
    void AddFill(const std::vector<Engine::Vector3>& convex, Engine::Color color);
    static std::vector<Engine::Vector3> CirclePoints(Physics::PhysicsVector2 center, FixedNumber radius);

    Render::Mesh mesh_;
    Render::Mesh piece_;
    float worldPerPixel_ = 0.01f;
    Render::SpriteBatch batch_;
    std::vector<Render::GpuVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Brenso::Lines
