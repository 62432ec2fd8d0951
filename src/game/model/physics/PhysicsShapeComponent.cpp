// Shapes in the body's frame: on the body's own object the collider's local geometry, on a child
// the geometry carried into the body's frame.
#include "game/model/physics/PhysicsShapeComponent.h"

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/CircleShape.h"
#include "platform/physics/EdgeShape.h"
#include "platform/physics/PolygonShape.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsShapeComponent)

void PhysicsShapeComponent::Describe(Engine::FieldSet<PhysicsShapeComponent>& f)
{
    f.Field("SType", &PhysicsShapeComponent::SType)
        .Field("UseEngineCollider", &PhysicsShapeComponent::UseEngineCollider)
        .Field("Density", &PhysicsShapeComponent::Density)
        .Field("Restitution", &PhysicsShapeComponent::Restitution)
        .Field("Friction", &PhysicsShapeComponent::Friction)
        .Field("isSensor", &PhysicsShapeComponent::isSensor)
        .Field("PolygonPoints", &PhysicsShapeComponent::PolygonPoints)
        .Field("CollisionFilter", &PhysicsShapeComponent::CollisionFilter)
        .Custom("CollisionGroup",
                [](const Json::JsonValue& value, PhysicsShapeComponent& self, const Engine::ReferenceResolver&) {
                    // The value is text naming the preset, so it is loaded here instead of being
                    // bound as a plain field; the flag records that a preset was given, which a
                    // default CollisionGroup could not show.
                    self.CollisionGroup = PhysicsCollisionGroup::Load(value.AsText());
                    self.hasCollisionGroup = true;
                })
        .Field("BelongsTo", &PhysicsShapeComponent::BelongsTo)
        .Field("CollidesWith", &PhysicsShapeComponent::CollidesWith)
        .Field("Radius", &PhysicsShapeComponent::Radius)
        .Field("Center", &PhysicsShapeComponent::Center)
        .Field("BoxCenter", &PhysicsShapeComponent::BoxCenter)
        .Field("BoxSize", &PhysicsShapeComponent::BoxSize)
        .Field("EdgePoints", &PhysicsShapeComponent::EdgePoints);
}

namespace {
// The body component on the parent or its ancestors.
PhysicsBodyComponent* ParentBody(const Engine::GameObject& object)
{
    // The search starts at the parent, so a body on the object itself is not considered here;
    // callers test for that case first.
    Engine::Transform* parent = object.GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponentInParent<PhysicsBodyComponent>() : nullptr;
}

// A world point in the frame of that body (the origin when there is none).
Physics::PhysicsVector2 LocalPointInParentBody(const Engine::GameObject& object, Engine::Vector3 world)
{
    PhysicsBodyComponent* parentBody = ParentBody(object);
    // A body component whose body has not been built yet also gives the origin, so child shapes
    // need the parent's body to exist before GetShape is called.
    if (!parentBody || !parentBody->body)
        return {};
    return parentBody->body->LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(world));
}
} // namespace

// Chooses the geometry by SType and hands ownership of a new shape to the caller. Null means
// missing collider data, a shape the engine refused or an unknown SType, so callers must check the
// result.
std::unique_ptr<Physics::Shape> PhysicsShapeComponent::GetShape() const
{
    const Engine::GameObject& object = GetGameObject();
    switch (SType) {
    case 0: {
        if (Radius <= 0.0f)
            return nullptr;
        // Only the x scale counts, since a circle has a single radius: Radius 0.5 under a world
        // scale of (2, 3) gives 1.
        const FixedNumber radius = FixedNumber::FromFloat(Radius * GetTransform().LossyScale().x);
        Physics::PhysicsVector2 centre = PhysicsHelper::Vector2ToPhysicsVector2(Center);
        // Without a body of its own the object is a child part, so the centre goes from local to
        // world space and then into the ancestor body's frame. On the body's object, or with no
        // parent, Center is used as it stands.
        if (object.GetTransform().Parent() && !object.GetComponent<PhysicsBodyComponent>())
            centre = LocalPointInParentBody(object, GetTransform().TransformPoint({Center.x, Center.y, 0.0f}));
        auto circle = Physics::CircleShape::Create(radius, centre);
        if (!circle)
            return nullptr;
        auto shape = std::make_unique<Physics::CircleShape>(circle.Value());
        (void)Density;
        return shape;
    }
    case 1: {
        // An edge needs two end points; entries after the second are ignored.
        if (EdgePoints.size() < 2)
            return nullptr;
        const Engine::Vector3 a =
            PhysicsHelper::LocalTranslatedVec3({EdgePoints[0].x, EdgePoints[0].y, 0.0f}, GetTransform());
        const Engine::Vector3 b =
            PhysicsHelper::LocalTranslatedVec3({EdgePoints[1].x, EdgePoints[1].y, 0.0f}, GetTransform());
        auto edge = Physics::EdgeShape::Create(PhysicsHelper::Vector3ToPhysicsVector2(a),
                                               PhysicsHelper::Vector3ToPhysicsVector2(b));
        if (!edge)
            return nullptr;
        return std::make_unique<Physics::EdgeShape>(edge.Value());
    }
    case 2:
        return GetPolyShape();
    default:
        return nullptr;
    }
}

// Collects the vertices in the body's frame, either from the box description or from the point
// objects, and lets PolygonShape::Create accept or refuse them.
std::unique_ptr<Physics::Shape> PhysicsShapeComponent::GetPolyShape() const
{
    const Engine::GameObject& object = GetGameObject();
    // Decides the frame: on the body's own object local coordinates already are body coordinates,
    // while on a child they still have to be carried over.
    const bool onBody = object.GetComponent<PhysicsBodyComponent>() != nullptr;
    std::vector<Physics::PhysicsVector2> vertices;
    if (UseEngineCollider) {
        // Both sides must be positive; a box with one zero side gives no shape.
        if (BoxSize.x <= 0.0f || BoxSize.y <= 0.0f)
            return nullptr;
        const Engine::Vector3 scale = GetTransform().LossyScale();
        // BoxCenter (1, 0) with BoxSize (2, 4) gives half sizes 1 and 2 and the corners (0, -2),
        // (2, -2), (2, 2), (0, 2), which run counter-clockwise.
        const float cx = BoxCenter.x, cy = BoxCenter.y, hx = BoxSize.x / 2.0f, hy = BoxSize.y / 2.0f;
        const Engine::Vector2 corners[4] = {
            {cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
        for (const Engine::Vector2& corner : corners) {
            // The scale is applied to the whole corner, centre offset included: under scale (2, 1)
            // the corner (2, -2) becomes (4, -2).
            const Physics::PhysicsVector2 p{FixedNumber::FromFloat(corner.x * scale.x),
                                            FixedNumber::FromFloat(corner.y * scale.y)};
            vertices.push_back(onBody ? p : PhysicsHelper::LocalTranslatedPhysicsVec2(p, GetTransform()));
        }
    } else {
        if (PolygonPoints.size() < 3)
            return nullptr;
        for (const auto& point : PolygonPoints) {
            // Empty references are skipped, so there can be fewer vertices than list entries; the
            // size check above counts entries only.
            Engine::GameObject* pointObject = point.Get();
            if (!pointObject)
                continue;
            if (onBody) {
                // LocalPosition is relative to the point's own parent, so it matches the body's
                // frame only for direct children of this object.
                vertices.push_back(PhysicsHelper::Vector3ToPhysicsVector2(pointObject->GetTransform().LocalPosition()));
            } else if (object.GetTransform().Parent()) {
                // World position into the ancestor body's frame, which also covers points nested
                // deeper. An object with neither a body nor a parent adds no vertices.
                vertices.push_back(LocalPointInParentBody(object, pointObject->GetTransform().Position()));
            }
        }
    }
    auto polygon = Physics::PolygonShape::Create(vertices);
    if (!polygon)
        return nullptr;
    return std::make_unique<Physics::PolygonShape>(polygon.Value());
}

} // namespace Brenso::Game::Model
