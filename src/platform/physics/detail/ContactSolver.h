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
    struct Point {
        PhysicsVector2 RA, RB;
        FixedNumber NormalImpulse, TangentImpulse, NormalMass, TangentMass, VelocityBias;
        PhysicsVector2 LocalPoint;
        // Lever arms across the normal and the tangent, and their angular effect per unit impulse.
        FixedNumber RnA, RnB, RtA, RtB, AngularNA, AngularNB, AngularTA, AngularTB;
    };
    struct Constraint {
        Point Points[2];
        PhysicsVector2 Normal, Tangent;
        PhysicsVector2 NormalByMassA, NormalByMassB, TangentByMassA, TangentByMassB; // linear effect per unit impulse
        FixedNumber K11, K12, K22;                                                   // normal mass matrix
        FixedNumber N11, N12, N22;                                                   // its inverse
        int IndexA, IndexB;
        FixedNumber InvMassA, InvMassB, InvIA, InvIB;
        FixedNumber Friction, Restitution;
        int PointCount;
        Contact* Source;
        // Position data.
        PhysicsVector2 LocalNormal, LocalPoint, LocalCenterA, LocalCenterB;
        FixedNumber RadiusA, RadiusB;
        Manifold::Kind Type;
    };

    SolverData data_;
    std::vector<Constraint> constraints_;
};

} // namespace Brenso::Physics
