// Fixture: a shape attached to a body with its material, sensor flag, collision filter and tags.
// Changing the filter re-filters the fixture's contacts before the next step.
#pragma once

#include <memory>
#include <string>

#include "platform/physics/FixtureDef.h"

namespace Brenso::Physics {

class Body;

class Fixture {
public:
    Body* GetBody() const { return body_; }
    const Shape& GetShape() const { return *shape_; }
    ShapeType GetType() const { return shape_->Type(); }

    FixedNumber Density() const { return density_; }
    // Takes effect on the body's mass at once.
    void SetDensity(FixedNumber density);
    FixedNumber Friction() const { return friction_; }
    void SetFriction(FixedNumber friction) { friction_ = friction; }
    FixedNumber Restitution() const { return restitution_; }
    void SetRestitution(FixedNumber restitution) { restitution_ = restitution; }
    bool IsSensor() const { return sensor_; }
    void SetSensor(bool sensor);

    const Filter& GetFilter() const { return filter_; }
    void SetFilter(const Filter& filter);
    uint32_t CategoryBits() const { return filter_.CategoryBits; }
    void SetCategoryBits(uint32_t bits) { SetFilter({bits, filter_.MaskBits}); }
    uint32_t MaskBits() const { return filter_.MaskBits; }
    void SetMaskBits(uint32_t bits) { SetFilter({filter_.CategoryBits, bits}); }
    // Marks the fixture's contacts for a fresh filter test at the next step.
    void Refilter();

    const std::string& UserTag() const { return userTag_; }
    void SetUserTag(std::string tag) { userTag_ = std::move(tag); }
    const UserData& GetUserData() const { return userData_; }
    void SetUserData(UserData data) { userData_ = std::move(data); }

    // The segment against this fixture in its body's current pose.
    bool RayCast(RayCastOutput& output, const RayCastInput& input) const;
    bool TestPoint(PhysicsVector2 point) const;
    // Tight box of the shape in the body's current pose.
    AABB ComputeAABB() const;
    // Creation order within the world: stable identity for sorting and checksums.
    uint32_t Id() const { return id_; }

private:
    friend class Body;
    friend class World;
    friend class BroadPhase;
    friend class Contact;
    Fixture() = default;

    Body* body_ = nullptr;
    std::unique_ptr<Shape> shape_;
    FixedNumber density_, friction_, restitution_;
    bool sensor_ = false;
    Filter filter_;
    std::string userTag_;
    UserData userData_;
    uint32_t id_ = 0;
    int proxyId_ = -1;
    AABB fatAABB_;
};

} // namespace Brenso::Physics
