// DebugDraw: what a debug view implements to draw a world. Colours and sizes are presentation
// values; geometry comes in world coordinates.
#pragma once

#include <cstdint>

#include "platform/physics/PhysicsTransform.h"

namespace Brenso::Physics {

// Carries the colour type and the drawing calls a debug view overrides, together with a bit mask
// naming the kinds of things to draw. The mask is only stored here: the class declares every
// primitive as pure virtual and tests no flag itself, so the choice rests with whoever reads the
// mask and issues the calls.
struct DebugColor {
    float R = 1, G = 1, B = 1, A = 1;
};

class DebugDraw {
public:
    // Each value is a separate bit, so kinds combine with |. Shapes | AABBs is 5.
    enum Flag : uint32_t { Shapes = 1, Joints = 2, AABBs = 4, CentersOfMass = 8, ContactPoints = 16 };
    virtual ~DebugDraw() = default;

    // SetFlags replaces the whole mask, so joints go off unless passed again.
    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }

    virtual void DrawPolygon(const PhysicsVector2* vertices, int count, const DebugColor& color) = 0;
    virtual void DrawSolidPolygon(const PhysicsVector2* vertices, int count, const DebugColor& color) = 0;
    virtual void DrawCircle(PhysicsVector2 center, FixedNumber radius, const DebugColor& color) = 0;
    virtual void DrawSolidCircle(PhysicsVector2 center, FixedNumber radius, PhysicsVector2 axis,
                                 const DebugColor& color) = 0;
    virtual void DrawSegment(PhysicsVector2 p1, PhysicsVector2 p2, const DebugColor& color) = 0;
    virtual void DrawTransform(const PhysicsTransform& transform) = 0;
    virtual void DrawPoint(PhysicsVector2 point, float size, const DebugColor& color) = 0;

private:
    uint32_t flags_ = Shapes | Joints;
};

} // namespace Brenso::Physics
