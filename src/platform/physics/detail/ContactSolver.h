// ContactSolver: sequential impulses for the contacts of one island: friction and normal
// impulses (a block solver for two-point manifolds), warm started from the last step, then
// position correction.
#pragma once

#include <vector>

#include "platform/physics/Contact.h"
#include "platform/physics/detail/SolverData.h"

namespace Brenso::Physics {

class ContactSolver {
public:
    void Initialize(const SolverData& data, Contact* const* contacts, int count);
    void WarmStart();
    void SolveVelocityConstraints();
    void StoreImpulses();
    bool SolvePositionConstraints();

private:
    // What the velocity iterations read and write, kept apart from the position data so the
    // iterations over a large island stream through as little memory as they can.
    struct VelocityPoint {
        FixedNumber NormalImpulse, TangentImpulse, NormalMass, TangentMass, VelocityBias;
        // Lever arms across the normal and the tangent, and their angular effect per unit impulse.
        FixedNumber RnA, RnB, RtA, RtB, AngularNA, AngularNB, AngularTA, AngularTB;
    };
    struct VelocityConstraint {
        VelocityPoint Points[2];
        PhysicsVector2 Normal, Tangent;
        PhysicsVector2 NormalByMassA, NormalByMassB, TangentByMassA, TangentByMassB; // linear effect per unit impulse
        FixedNumber K11, K12, K22;                                                   // normal mass matrix
        FixedNumber N11, N12, N22;                                                   // its inverse
        FixedNumber Friction;
        int IndexA, IndexB;
        int PointCount; // one where two points would make an ill-conditioned block
    };
    struct PositionConstraint {
        PhysicsVector2 LocalPoints[2];
        PhysicsVector2 LocalNormal, LocalPoint, LocalCenterA, LocalCenterB;
        FixedNumber InvMassA, InvMassB, InvIA, InvIB;
        FixedNumber RadiusA, RadiusB;
        int IndexA, IndexB;
        int PointCount; // every point of the manifold
        Manifold::Kind Type;
        Contact* Source;
    };

    SolverData data_;
    std::vector<VelocityConstraint> velocityConstraints_;
    std::vector<PositionConstraint> positionConstraints_;
};

} // namespace Brenso::Physics
