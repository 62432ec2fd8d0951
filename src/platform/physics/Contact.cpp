// Contact: manifold refresh with impulses carried over by feature key, and world manifolds.
#include "platform/physics/Contact.h"

#include "platform/physics/Body.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/detail/Collision.h"

namespace Brenso::Physics {

// Finds bodies and sensor state through the two fixtures on demand. Update rebuilds the manifold
// from both current poses, carries solver impulses over from the previous one and wakes the bodies
// when touch begins or ends. The world getters place the manifold of the last Update by the poses
// of the moment.
Body* Contact::GetBodyA() const { return fixtureA_->GetBody(); }
Body* Contact::GetBodyB() const { return fixtureB_->GetBody(); }

Body* Contact::GetOther(const Body* body) const
{
    if (body == GetBodyA())
        return GetBodyB();
    if (body == GetBodyB())
        return GetBodyA();
    return nullptr;
}

bool Contact::IsSensor() const { return fixtureA_->IsSensor() || fixtureB_->IsSensor(); }

WorldManifold Contact::GetWorldManifold(const Body* toward) const
{
    WorldManifold w = Detail::ToWorld(manifold_, GetBodyA()->Transform(), fixtureA_->GetShape().Radius(),
                                      GetBodyB()->Transform(), fixtureB_->GetShape().Radius());
    // The normal runs from A to B, so only a request toward A flips it; null, B or an unrelated
    // body leaves it alone.
    if (toward != nullptr && toward == GetBodyA())
        w.Normal = -w.Normal;
    return w;
}

PhysicsVector2 Contact::GetWorldNormal(const Body* toward) const
{
    const PhysicsVector2 normal = Detail::WorldNormal(manifold_, GetBodyA()->Transform(), GetBodyB()->Transform());
    return toward != nullptr && toward == GetBodyA() ? -normal : normal;
}

void Contact::Update()
{
    // Copied before Collide writes into manifold_, as the old impulses are read below.
    const Manifold old = manifold_;
    const bool wasTouching = touching_;
    Detail::Collide(manifold_, fixtureA_->GetShape(), GetBodyA()->Transform(), fixtureB_->GetShape(),
                    GetBodyB()->Transform());
    touching_ = manifold_.PointCount > 0;
    for (int i = 0; i < manifold_.PointCount; ++i) {
        ManifoldPoint& p = manifold_.Points[i];
        // A point without an old match by Id starts from zero: if the Ids were 3 and 5 and are now
        // 5 and 7, 5 keeps its impulses and 7 has none.
        p.NormalImpulse = p.TangentImpulse = FixedNumber::Zero;
        for (int j = 0; j < old.PointCount; ++j)
            if (old.Points[j].Id == p.Id) {
                p.NormalImpulse = old.Points[j].NormalImpulse;
                p.TangentImpulse = old.Points[j].TangentImpulse;
                break;
            }
    }
    // A touch that merely lasts wakes nobody here, and neither does a sensor pair.
    if (touching_ != wasTouching && !IsSensor()) {
        GetBodyA()->SetAwake(true);
        GetBodyB()->SetAwake(true);
    }
}

} // namespace Brenso::Physics
