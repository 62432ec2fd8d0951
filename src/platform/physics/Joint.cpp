// Joint: the collide-connected switch and waking.
#include "platform/physics/Joint.h"

#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace Brenso::Physics {

void Joint::SetCollideConnected(bool collide) {
    if (collideConnected_ == collide) return;
    collideConnected_ = collide;
    bodyA_->GetWorld()->MarkPairForRefilter(bodyA_, bodyB_);
}

void Joint::WakeBodies() {
    bodyA_->SetAwake(true);
    bodyB_->SetAwake(true);
}

}  // namespace Brenso::Physics
