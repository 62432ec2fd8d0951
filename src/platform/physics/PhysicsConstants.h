// Engine-wide constants: tolerances and limits every shape and solver shares.
#pragma once

#include "platform/fixed/FixedNumber.h"

namespace Brenso::Physics {

// Largest convex polygon the engine accepts; the convex partitions never exceed it.
inline constexpr int MaxPolygonVertices = 8;
// Collision slop: contacts may overlap this much so they stay persistent.
inline constexpr FixedNumber LinearSlop = FixedNumber::FromRaw(21474836);        // 0.005
inline constexpr FixedNumber AngularSlop = FixedNumber::FromRaw(149922642);      // 2 degrees
inline constexpr FixedNumber PolygonRadius = FixedNumber::FromRaw(21474836 * 2); // skin of polygons and edges
// Fattening of broad-phase boxes so small moves do not touch the tree.
inline constexpr FixedNumber AABBMargin = FixedNumber::FromRaw(429496730);           // 0.1
inline constexpr FixedNumber MaxLinearCorrection = FixedNumber::FromRaw(858993459);  // 0.2
inline constexpr FixedNumber MaxAngularCorrection = FixedNumber::FromRaw(599690568); // 8 degrees
inline constexpr FixedNumber MaxTranslation = FixedNumber::FromInt(2);               // per step
inline constexpr FixedNumber MaxRotation = FixedNumber::FromRaw(6746518852);         // pi/2 per step
inline constexpr FixedNumber Baumgarte = FixedNumber::FromRaw(858993459);            // 0.2
inline constexpr FixedNumber VelocityThreshold = FixedNumber::One;                   // restitution below this is off
inline constexpr FixedNumber TimeToSleep = FixedNumber::Half;
inline constexpr FixedNumber LinearSleepTolerance = FixedNumber::FromRaw(42949673);   // 0.01
inline constexpr FixedNumber AngularSleepTolerance = FixedNumber::FromRaw(149922642); // 2 degrees
// Category that the closest ray cast passes through (outer mirror faces).
inline constexpr uint32_t RayTransparentCategory = 262144;

} // namespace Brenso::Physics
