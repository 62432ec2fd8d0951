// Joint: the collide-connected switch and waking.
#include "platform/physics/Joint.h"

#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace Brenso::Physics {

// Does the work the joint kinds share: passing a changed collide flag to the world, waking both
// bodies, and copying body data for the solver.
void Joint::SetCollideConnected(bool collide)
{
    if (collideConnected_ == collide)
        return;
    collideConnected_ = collide;
    bodyA_->GetWorld()->MarkPairForRefilter(bodyA_, bodyB_);
}

void Joint::WakeBodies()
{
    bodyA_->SetAwake(true);
    bodyB_->SetAwake(true);
}

void Joint::CacheSolverBodies()
{
    // These are snapshots, so a joint calls this before using the indices or inverse masses in a
    // step.
    indexA_ = bodyA_->islandIndex_;
    indexB_ = bodyB_->islandIndex_;
    localCenterA_ = bodyA_->localCenter_;
    localCenterB_ = bodyB_->localCenter_;
    invMassA_ = bodyA_->invMass_;
    invMassB_ = bodyB_->invMass_;
    invIA_ = bodyA_->invInertia_;
    invIB_ = bodyB_->invInertia_;
}

} // namespace Brenso::Physics
