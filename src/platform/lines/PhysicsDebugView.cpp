// The physics world's debug primitives as line and fill triangles.
#include "platform/lines/PhysicsDebugView.h"

#include <cmath>

#include "platform/lines/LineGeometry.h"
#include "platform/physics/World.h"
#include "platform/render/ColorBytes.h"
#include "platform/render/Graphics.h"

namespace Brenso::Lines {

namespace {
// Collects a physics world's shapes into one triangle mesh and submits it as a single batch. Draw
// hands itself to the world, whose callbacks land in the Draw... overrides; these convert
// fixed-point input to float points and pass them to AddLine or AddFill, which append to mesh_.
// The overrides depend on worldPerPixel_ for line widths and point sizes, so Draw sets it before
// the world is asked. Everything lies at z = 0, and triangles keep the order in which they were
// added.
Engine::Vector3 ToVector3(Physics::PhysicsVector2 v) { return {v.X.ToFloat(), v.Y.ToFloat(), 0.0f}; }

Engine::Color ToColor(const Physics::DebugColor& c) { return {c.R, c.G, c.B, c.A}; }

// Repeats the first corner at the end so that an open polyline comes back to its start: 4 corners
// give 5 points. A count of zero gives an empty list.
std::vector<Engine::Vector3> Closed(const Physics::PhysicsVector2* vertices, int count)
{
    std::vector<Engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
        points.push_back(ToVector3(vertices[i]));
    if (count > 0)
        points.push_back(points.front());
    return points;
}
} // namespace

void PhysicsDebugView::Draw(const Physics::World& world, const Engine::Matrix4x4& viewProjection,
                            Render::Material* material, float worldPerPixel)
{
    // Cleared ahead of the early return, so GetMesh shows an empty mesh, not the previous picture,
    // when nothing is drawn.
    mesh_.Clear();
    Render::GpuDevice& device = Render::Graphics::Device();
    if (!device.WantsGeometry() || !material)
        return;
    // A zero or negative scale would give lines no width, and BuildLineMesh would then emit
    // nothing; the fallback makes them 0.02 units wide.
    worldPerPixel_ = worldPerPixel > 0.0f ? worldPerPixel : 0.01f;
    world.DrawDebugData(*this);
    if (mesh_.triangles.empty())
        return;
    // These lists are members so that their storage is reused from one Draw to the next.
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Engine::Vector3& p = mesh_.vertices[i];
        const Render::ColorBytes c = Render::ColorBytes::From(mesh_.colors[i]);
        // The mesh's uv is not carried over: the batch gets no texture, and colour comes from the
        // vertices alone.
        vertices_.push_back({p.x, p.y, p.z, 0.0f, 0.0f, c.r, c.g, c.b, c.a});
    }
    for (int index : mesh_.triangles)
        indices_.push_back(static_cast<std::uint32_t>(index));
    batch_.Begin(viewProjection);
    batch_.Add(nullptr, material, 0, vertices_, indices_);
    batch_.End();
}

// Counts straight from the world, so it needs no earlier Draw and works without a device.
std::vector<std::string> PhysicsDebugView::PanelLines(const Physics::World& world)
{
    int fixtures = 0, awake = 0, touching = 0;
    for (const Physics::Body* body : world.Bodies()) {
        fixtures += static_cast<int>(body->Fixtures().size());
        awake += body->IsAwake() ? 1 : 0;
    }
    for (const Physics::Contact* contact : world.Contacts())
        touching += contact->IsTouching() ? 1 : 0;
    return {"bodies: " + std::to_string(world.Bodies().size()) + " (" + std::to_string(awake) + " awake)",
            "fixtures: " + std::to_string(fixtures), "joints: " + std::to_string(world.Joints().size()),
            "contacts: " + std::to_string(world.Contacts().size()) + " (" + std::to_string(touching) + " touching)"};
}

// Builds the line in piece_ and then appends it, because BuildLineMesh clears the mesh it is given
// and would wipe the primitives already in mesh_.
void PhysicsDebugView::AddLine(const std::vector<Engine::Vector3>& points, Engine::Color color)
{
    LineStyle style;
    style.width = LineWidthPixels * worldPerPixel_;
    style.color = color;
    BuildLineMesh(points, style, piece_);
    // Indices in piece_ start at 0 and must be shifted past the vertices already present: with 8
    // there, a single segment's 0 to 3 become 8 to 11. Read it before the insert below.
    const int base = static_cast<int>(mesh_.vertices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), piece_.vertices.begin(), piece_.vertices.end());
    mesh_.uv.insert(mesh_.uv.end(), piece_.uv.begin(), piece_.uv.end());
    for (std::size_t i = 0; i < piece_.vertices.size(); ++i)
        mesh_.colors.push_back(piece_.colors.empty() ? color : piece_.colors[i]);
    for (int index : piece_.triangles)
        mesh_.triangles.push_back(base + index);
}

// Fans triangles out from the first point, which covers the shape correctly only if it is convex.
// The points must not repeat the first one at the end, and fewer than three add nothing.
void PhysicsDebugView::AddFill(const std::vector<Engine::Vector3>& convex, Engine::Color color)
{
    if (convex.size() < 3)
        return;
    // The colour is a copy, so the caller's outline keeps its full alpha: 1.0 outside becomes 0.25
    // inside.
    color.a *= FillAlpha;
    const int base = static_cast<int>(mesh_.vertices.size());
    for (const Engine::Vector3& p : convex) {
        mesh_.vertices.push_back(p);
        mesh_.uv.push_back({});
        mesh_.colors.push_back(color);
    }
    // Four points give (0, 1, 2) and (0, 2, 3), each shifted by base.
    for (int i = 1; i + 1 < static_cast<int>(convex.size()); ++i) {
        mesh_.triangles.push_back(base);
        mesh_.triangles.push_back(base + i);
        mesh_.triangles.push_back(base + i + 1);
    }
}

std::vector<Engine::Vector3> PhysicsDebugView::CirclePoints(Physics::PhysicsVector2 center, FixedNumber radius)
{
    const Engine::Vector3 c = ToVector3(center);
    const float r = radius.ToFloat();
    std::vector<Engine::Vector3> points;
    // The bound is inclusive: 24 segments of 15 degrees need 25 points, the last falling back on
    // the first to close the outline.
    for (int i = 0; i <= CircleSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / CircleSegments;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0.0f});
    }
    return points;
}

void PhysicsDebugView::DrawPolygon(const Physics::PhysicsVector2* vertices, int count, const Physics::DebugColor& color)
{
    AddLine(Closed(vertices, count), ToColor(color));
}

void PhysicsDebugView::DrawSolidPolygon(const Physics::PhysicsVector2* vertices, int count,
                                        const Physics::DebugColor& color)
{
    std::vector<Engine::Vector3> outline = Closed(vertices, count);
    AddLine(outline, ToColor(color));
    outline.pop_back();
    AddFill(outline, ToColor(color));
}

void PhysicsDebugView::DrawCircle(Physics::PhysicsVector2 center, FixedNumber radius, const Physics::DebugColor& color)
{
    AddLine(CirclePoints(center, radius), ToColor(color));
}

void PhysicsDebugView::DrawSolidCircle(Physics::PhysicsVector2 center, FixedNumber radius, Physics::PhysicsVector2 axis,
                                       const Physics::DebugColor& color)
{
    std::vector<Engine::Vector3> outline = CirclePoints(center, radius);
    AddLine(outline, ToColor(color));
    // Drops the closing point, which the outline needed but the fan does not; the remaining 24
    // points fill with 22 triangles.
    outline.pop_back();
    AddFill(outline, ToColor(color));
    // The radius along the body's x axis shows how it has turned.
    AddLine({ToVector3(center), ToVector3(center + axis * radius)}, ToColor(color));
}

void PhysicsDebugView::DrawSegment(Physics::PhysicsVector2 p1, Physics::PhysicsVector2 p2,
                                   const Physics::DebugColor& color)
{
    AddLine({ToVector3(p1), ToVector3(p2)}, ToColor(color));
}

void PhysicsDebugView::DrawTransform(const Physics::PhysicsTransform& transform)
{
    const Engine::Vector3 p = ToVector3(transform.P);
    const Engine::Vector3 x = ToVector3(transform.Q.XAxis());
    const Engine::Vector3 y = ToVector3(transform.Q.YAxis());
    // Red is the body's x axis and green its y axis, each running from the transform's position.
    AddLine({p, {p.x + x.x * AxisLength, p.y + x.y * AxisLength, 0.0f}}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddLine({p, {p.x + y.x * AxisLength, p.y + y.y * AxisLength, 0.0f}}, {0.0f, 1.0f, 0.0f, 1.0f});
}

void PhysicsDebugView::DrawPoint(Physics::PhysicsVector2 point, float size, const Physics::DebugColor& color)
{
    const Engine::Vector3 c = ToVector3(point);
    // Half the side, scaled so that size counts screen pixels: size 4 at 0.01 units per pixel
    // gives 0.02, a square 0.04 units wide.
    const float h = size * ContactPointSize * worldPerPixel_ / 2.0f;
    Engine::Color solid = ToColor(color);
    const std::vector<Engine::Vector3> square = {
        {c.x - h, c.y - h, 0.0f}, {c.x + h, c.y - h, 0.0f}, {c.x + h, c.y + h, 0.0f}, {c.x - h, c.y + h, 0.0f}};
    // A filled square of the full colour.
    solid.a /= FillAlpha;
    // The division above cancels the factor AddFill applies: alpha 1 goes in as 4 and comes out as
    // 1. Change one and the other must follow.
    AddFill(square, solid);
}

} // namespace Brenso::Lines
