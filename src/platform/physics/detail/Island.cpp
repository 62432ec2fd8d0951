// Island: integrate velocities, solve joints and contacts, integrate positions, correct
// positions, and put the island to sleep once all of it rested long enough.
#include "platform/physics/detail/Island.h"

#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsConstants.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Advances one connected group of bodies by a time step. Body state is copied into two arrays
// indexed by islandIndex_, which the contact solver and the joints share through SolverData, and
// goes back to the bodies only after the position passes. The order matters: forces change
// velocities, constraints correct those velocities, the corrected velocities move the positions,
// and the remaining position error is removed last. At the end the whole island falls asleep
// together if its bodies have rested long enough and the positions were solved.
void Island::Solve(FixedNumber h, const WorldSettings& settings, int velocityIterations, int positionIterations,
                   StepProfile& profile)
{
    const int n = static_cast<int>(bodies.size());
    positions_.resize(n);
    velocities_.resize(n);
    // Most bodies feel plain gravity and no force: gravity times a scale of one and a zero force
    // times the mass are exact, so their velocity change is this one product for all of them.
    const V gravityStep = settings.Gravity * h;
    for (int i = 0; i < n; ++i) {
        Body* b = bodies[i];
        // The contact solver finds a body's array slots through this index, so it must be set
        // before Initialize runs.
        b->islandIndex_ = i;
        // Keeps the pose from the start of the step, since center_ and angle_ are replaced at the
        // end.
        b->center0_ = b->center_;
        b->angle0_ = b->angle_;
        V v = b->linearVelocity_;
        F w = b->angularVelocity_;
        // Only dynamic bodies answer to gravity, forces and damping; the others enter the solver
        // with the velocity they have.
        if (b->type_ == BodyType::Dynamic) {
            if (b->gravityScale_ == F::One && b->force_ == V{})
                v += gravityStep;
            else
                v += (settings.Gravity * b->gravityScale_ + b->force_ * b->invMass_) * h;
            if (b->torque_ != F::Zero) // a zero torque's product is exactly zero
                w += h * b->invInertia_ * b->torque_;
            // Dividing by 1 + h * damping slows a body without ever reversing it, however large a
            // positive damping is. With h = 0.5 and a damping of 4 the factor is 1/3, where 1 - h
            // * damping would give -1.
            if (b->linearDamping_ != F::Zero)
                v = v * (F::One / (F::One + h * b->linearDamping_));
            if (b->angularDamping_ != F::Zero)
                w = w * (F::One / (F::One + h * b->angularDamping_));
        }
        // Reusing the body's rotation saves a sine and cosine, and needs xf_.Q to match angle_.
        positions_[i] = {b->center_, b->angle_, b->xf_.Q};
        velocities_[i] = {v, w};
    }

    SolverData data;
    data.Dt = h;
    data.InvDt = h > F::Zero ? F::One / h : F::Zero;
    data.WarmStarting = settings.WarmStarting;
    // The solvers hold these pointers for the whole solve, so neither array may be resized before
    // it ends.
    data.Positions = positions_.data();
    data.Velocities = velocities_.data();

    {
        PhaseTimer timer(profile.SolveInit);
        if constexpr (PhysicsProfiling)
            profile.IslandContacts += static_cast<int>(contacts.size());
        // Contacts are set up before the joints receive the arrays, so bounce is based on the
        // speeds after forces alone.
        contactSolver_.Initialize(data, contacts.data(), static_cast<int>(contacts.size()));
        if (settings.WarmStarting)
            contactSolver_.WarmStart();
        for (Joint* j : joints)
            j->InitVelocityConstraints(data);
    }
    {
        PhaseTimer timer(profile.SolveVelocity);
        for (int it = 0; it < velocityIterations; ++it) {
            // Contacts come after joints in each pass, so they have the last word and bodies are
            // less likely to sink into each other.
            for (Joint* j : joints)
                j->SolveVelocityConstraints(data);
            contactSolver_.SolveVelocityConstraints();
        }
        contactSolver_.StoreImpulses();
    }

    const F maxTranslation2 = MaxTranslation * MaxTranslation;
    const F maxRotation2 = MaxRotation * MaxRotation;
    for (int i = 0; i < n; ++i) {
        SolverPosition& p = positions_[i];
        SolverVelocity& vel = velocities_[i];
        const V translation = vel.V * h;
        // The velocity itself is scaled, so the capped speed is also what the body keeps. If the
        // limit were 2, a move of 4 would halve it. Comparing squares avoids a root for bodies
        // within the limit.
        if (translation.LengthSquared() > maxTranslation2)
            vel.V = vel.V * (MaxTranslation / translation.Length());
        const F rotation = h * vel.W;
        if (rotation * rotation > maxRotation2)
            vel.W = vel.W * (MaxRotation / F::Abs(rotation));
        p.C += vel.V * h;
        // Without spin the angle stays put and the copied rotation still fits it.
        if (vel.W != F::Zero) {
            p.A += h * vel.W;
            p.Q = Rotation(p.A);
        }
    }

    // Stays false if no pass succeeds or none is run, and the island then cannot fall asleep in
    // this step.
    bool positionSolved = false;
    {
        PhaseTimer timer(profile.SolvePosition);
        for (int it = 0; it < positionIterations; ++it) {
            if constexpr (PhysicsProfiling) {
                ++profile.PositionIterations;
                profile.PositionContactPasses += static_cast<int>(contacts.size());
            }
            const bool contactsOk = contactSolver_.SolvePositionConstraints();
            bool jointsOk = true;
            // The joint call stands on the left of the && so it runs even after an earlier joint
            // has failed; swapped, the remaining joints would go uncorrected in that pass.
            for (Joint* j : joints)
                jointsOk = j->SolvePositionConstraints(data) && jointsOk;
            if (contactsOk && jointsOk) {
                positionSolved = true;
                break;
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        Body* b = bodies[i];
        // Static bodies need a slot so that constraints can refer to them, but their state is not
        // written back.
        if (b->type_ == BodyType::Static)
            continue;
        const SolverPosition& p = positions_[i];
        b->center_ = p.C;
        // The solver moves centres of mass, so the body's pose is derived from the centre and the
        // rotation.
        b->WritePose(Detail::TransformOf(p, b->localCenter_), p.A);
        b->linearVelocity_ = velocities_[i].V;
        b->angularVelocity_ = velocities_[i].W;
    }

    if (!settings.AllowSleep)
        return;
    // Starts at the maximum so that the first resting body sets it. One body that moves too fast
    // or may not sleep brings it to zero and keeps the whole island awake.
    F minSleepTime = F::MaxValue;
    const F linTol2 = LinearSleepTolerance * LinearSleepTolerance;
    const F angTol2 = AngularSleepTolerance * AngularSleepTolerance;
    for (Body* b : bodies) {
        if (b->type_ == BodyType::Static)
            continue;
        if (!b->allowSleep_ || b->angularVelocity_ * b->angularVelocity_ > angTol2 ||
            b->linearVelocity_.LengthSquared() > linTol2) {
            b->sleepTime_ = F::Zero;
            minSleepTime = F::Zero;
        } else {
            b->sleepTime_ += h;
            minSleepTime = F::Min(minSleepTime, b->sleepTime_);
        }
    }
    if (minSleepTime >= TimeToSleep && positionSolved)
        for (Body* b : bodies)
            b->SetAwake(false);
}

} // namespace Brenso::Physics
