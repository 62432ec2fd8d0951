// Body: mass from fixtures, pose changes that reach the broad phase at once, forces, impulses
// and flags.
#include "platform/physics/Body.h"

#include <algorithm>
#include <string>

#include "platform/physics/CircleShape.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/World.h"
#include "platform/physics/detail/BroadPhase.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

Body::Body(World* world, const BodyDef& def, uint32_t id)
    : world_(world), id_(id), type_(def.Type), xf_(def.Position, Rotation(def.Angle)), angle_(def.Angle)
{
    center0_ = center_ = def.Position;
    angle0_ = def.Angle;
    linearDamping_ = def.LinearDamping;
    angularDamping_ = def.AngularDamping;
    gravityScale_ = def.GravityScale;
    allowSleep_ = def.AllowSleep;
    fixedRotation_ = def.FixedRotation;
    bullet_ = def.Bullet;
    userData_ = def.Data;
    // A static body is never awake and takes no velocity from its definition, whatever the
    // definition asks for.
    awake_ = def.Awake && type_ != BodyType::Static;
    if (type_ != BodyType::Static) {
        linearVelocity_ = def.LinearVelocity;
        angularVelocity_ = def.AngularVelocity;
    }
    // With no fixtures yet, a dynamic body comes out of this with mass 1 and inverse inertia 0, so
    // impulses push it but cannot turn it.
    ResetMassData();
}

Body::~Body() = default;

Result<Fixture*> Body::CreateFixture(const FixtureDef& def)
{
    if (def.shape == nullptr)
        return Result<Fixture*>::Failure("fixture definition has no shape");
    auto fixture = std::unique_ptr<Fixture>(new Fixture());
    fixture->body_ = this;
    // The fixture holds its own clone, so the shape in the definition need only live through this
    // call.
    fixture->shape_ = def.shape->Clone();
    fixture->density_ = def.Density;
    fixture->friction_ = def.Friction;
    fixture->restitution_ = def.Restitution;
    fixture->sensor_ = def.IsSensor;
    fixture->filter_ = def.CollisionFilter;
    fixture->userTag_ = def.UserTag;
    fixture->userData_ = def.Data;
    fixture->id_ = world_->nextFixtureId_++;
    Fixture* raw = fixture.get();
    // fixtures_ owns the fixture, while fixtureList_ holds the raw pointer that the loops here
    // walk; both must gain and lose it together.
    fixtures_.push_back(std::move(fixture));
    fixtureList_.push_back(raw);
    world_->CreateProxies(raw);
    ResetMassData();
    return raw;
}

Result<Fixture*> Body::CreateFixture(const Shape& shape, FixedNumber density)
{
    FixtureDef def;
    def.shape = &shape;
    def.Density = density;
    return CreateFixture(def);
}

void Body::DestroyFixture(Fixture* fixture)
{
    if (fixture == nullptr || fixture->body_ != this)
        return;
    // A copy is walked because destroying a contact may change contacts_ underneath the loop.
    const std::vector<Contact*> contacts = contacts_;
    for (Contact* c : contacts)
        if (c->GetFixtureA() == fixture || c->GetFixtureB() == fixture)
            world_->DestroyContact(c);
    // Contacts and proxies refer to the fixture, so they go first; erasing it from fixtures_ below
    // frees it.
    world_->CompactContacts();
    world_->DestroyProxies(fixture);
    fixtureList_.erase(std::find(fixtureList_.begin(), fixtureList_.end(), fixture));
    fixtures_.erase(
        std::find_if(fixtures_.begin(), fixtures_.end(), [&](const auto& f) { return f.get() == fixture; }));
    ResetMassData();
}

void Body::ResetMassData()
{
    // Everything is summed afresh from the fixtures, so this must run after any change to the
    // fixtures, the type or fixedRotation_.
    mass_ = invMass_ = inertia_ = invInertia_ = F::Zero;
    localCenter_ = {};
    // The smallest distance from a shape's centroid to its edge, over circles and polygons: a 2 x
    // 1 box gives 0.5. It stays at MaxValue when the body has neither, and is worked out for every
    // body type.
    minExtent_ = F::MaxValue;
    for (Fixture* f : fixtureList_) {
        const Shape& shape = f->GetShape();
        if (shape.Type() == ShapeType::Circle) {
            minExtent_ = F::Min(minExtent_, shape.Radius());
        } else if (shape.Type() == ShapeType::Polygon) {
            const auto& p = static_cast<const PolygonShape&>(shape);
            for (int i = 0; i < p.Count(); ++i)
                minExtent_ = F::Min(minExtent_, V::Dot(p.Normal(i), p.Vertex(i) - p.Centroid()));
        }
    }
    // Static and kinematic bodies keep zero mass and inverse mass, and their centre is the body
    // origin.
    if (type_ != BodyType::Dynamic) {
        center0_ = center_ = xf_.P;
        angle0_ = angle_;
        return;
    }
    V weighted;
    F inertia;
    for (Fixture* f : fixtureList_) {
        if (f->density_ <= F::Zero)
            continue;
        const MassData md = f->GetShape().ComputeMass(f->density_);
        mass_ += md.Mass;
        weighted += md.Center * md.Mass;
        inertia += md.Inertia;
    }
    if (mass_ > F::Zero) {
        invMass_ = F::One / mass_;
        // The mass-weighted mean of the fixture centres: mass 1 at (0,0) and mass 3 at (4,0) sum
        // to (12,0), and divided by 4 give (3,0).
        localCenter_ = weighted * invMass_;
    } else {
        mass_ = invMass_ = F::One; // a dynamic body always has mass
    }
    if (inertia > F::Zero && !fixedRotation_) {
        // The sum is about the body origin; taking off mass times squared centre distance moves it
        // to the centre of mass. For point masses 1 at (0,0) and 3 at (4,0), 48 - 4 * 9 = 12. With
        // fixed rotation both values stay zero, so no torque or impulse can turn the body.
        inertia_ = inertia - mass_ * V::Dot(localCenter_, localCenter_);
        invInertia_ = inertia_ > F::Zero ? F::One / inertia_ : F::Zero;
    }
    const V oldCenter = center_;
    center0_ = center_ = xf_.Apply(localCenter_);
    // linearVelocity_ belongs to the centre of mass, so when that point shifts on a spinning body
    // its velocity changes too. With spin 2 and a shift of (1,0) it gains (0,2), and the body's
    // motion as a whole stays the same.
    linearVelocity_ += V::Cross(angularVelocity_, center_ - oldCenter);
}

// Moves the stored inertia from the centre of mass back to the body origin, undoing the
// subtraction in ResetMassData.
FixedNumber Body::Inertia() const { return inertia_ + mass_ * V::Dot(localCenter_, localCenter_); }

// Derives the origin from the centre of mass using the rotation already in xf_, so a new rotation
// has to be there before this runs.
void Body::SynchronizeTransform() { WritePose({center_ - xf_.Q.Apply(localCenter_), xf_.Q}, angle_); }

void Body::SynchronizeFixtures()
{
    // Needs xf_ to be current. If the centre went from x = 0 to x = 3, a box now spanning 2.5 to
    // 3.5 is joined with -0.5 to 0.5, and the proxy covers -0.5 to 3.5, so nothing passed on the
    // way is missed.
    const V displacement = center_ - center0_;
    for (Fixture* f : fixtureList_) {
        AABB box = f->GetShape().ComputeAABB(xf_);
        // The box of the whole step's sweep (translation only; the fat margin absorbs turning).
        const AABB start{box.Lower - displacement, box.Upper - displacement};
        box = AABB::Union(box, start);
        world_->MoveProxy(f, box, displacement);
    }
}

void Body::SetTransform(PhysicsVector2 position, FixedNumber angle)
{
    WritePose(PhysicsTransform(position, Rotation(angle)), angle);
    // Start and end of the sweep are both set to the new pose, so a jump leaves no displacement
    // for SynchronizeFixtures to stretch boxes over.
    angle0_ = angle;
    center0_ = center_ = xf_.Apply(localCenter_);
    for (Fixture* f : fixtureList_)
        world_->MoveProxy(f, f->GetShape().ComputeAABB(xf_), {});
    world_->newFixtures_ = true;
}

void Body::SetLinearVelocity(PhysicsVector2 v)
{
    if (type_ == BodyType::Static)
        return;
    // Setting zero does not wake a sleeping body; any velocity set on a static one is ignored.
    if (v.LengthSquared() > F::Zero)
        SetAwake(true);
    linearVelocity_ = v;
}

void Body::SetAngularVelocity(FixedNumber w)
{
    if (type_ == BodyType::Static)
        return;
    if (w != F::Zero)
        SetAwake(true);
    angularVelocity_ = w;
}

// Forces and impulses act on awake dynamic bodies only; `wake` wakes a sleeping one first.
bool Body::TakesLoad(bool wake)
{
    if (type_ != BodyType::Dynamic)
        return false;
    // Only a sleeping body is woken, so a load on an awake one does not restart its sleep timer.
    if (wake && !awake_)
        SetAwake(true);
    // A body left asleep drops the load; nothing is stored for when it wakes.
    return awake_;
}

void Body::ApplyForceToCenter(PhysicsVector2 force, bool wake)
{
    if (TakesLoad(wake))
        force_ += force;
}

void Body::ApplyForce(PhysicsVector2 force, PhysicsVector2 worldPoint, bool wake)
{
    if (!TakesLoad(wake))
        return;
    force_ += force;
    // The lever arm runs from the centre of mass: a force of (0,10) applied 2 to its right adds a
    // torque of 20.
    torque_ += V::Cross(worldPoint - center_, force);
}

void Body::ApplyTorque(FixedNumber torque, bool wake)
{
    if (TakesLoad(wake))
        torque_ += torque;
}

void Body::ApplyLinearImpulseToCenter(PhysicsVector2 impulse, bool wake)
{
    // An impulse changes velocity at once instead of gathering in force_: (6,0) on mass 2 adds
    // (3,0).
    if (TakesLoad(wake))
        linearVelocity_ += impulse * invMass_;
}

void Body::ApplyLinearImpulse(PhysicsVector2 impulse, PhysicsVector2 worldPoint, bool wake)
{
    if (!TakesLoad(wake))
        return;
    linearVelocity_ += impulse * invMass_;
    angularVelocity_ += invInertia_ * V::Cross(worldPoint - center_, impulse);
}

void Body::ApplyAngularImpulse(FixedNumber impulse, bool wake)
{
    if (TakesLoad(wake))
        angularVelocity_ += invInertia_ * impulse;
}

void Body::SetType(BodyType type)
{
    if (type_ == type)
        return;
    type_ = type;
    // Reads type_, so it has to follow the assignment.
    ResetMassData();
    if (type_ == BodyType::Static) {
        linearVelocity_ = {};
        angularVelocity_ = F::Zero;
        // Written directly because SetAwake ignores static bodies.
        awake_ = false;
    } else {
        SetAwake(true);
    }
    force_ = {};
    torque_ = F::Zero;
    // Pairs are judged again from scratch for the new type.
    const std::vector<Contact*> contacts = contacts_;
    for (Contact* c : contacts)
        world_->DestroyContact(c);
    world_->CompactContacts();
    for (Fixture* f : fixtureList_) {
        // Kinematic bodies count as still too, in line with ShouldCollide, which wants at least
        // one dynamic body in a pair.
        world_->broadPhase_->SetStill(f->proxyId_, type_ != BodyType::Dynamic);
        world_->broadPhase_->TouchProxy(f->proxyId_);
    }
    world_->newFixtures_ = true;
}

void Body::SetFixedRotation(bool fixed)
{
    if (fixedRotation_ == fixed)
        return;
    fixedRotation_ = fixed;
    // Cleared before the mass is reset, so the centre correction there adds no velocity.
    angularVelocity_ = F::Zero;
    ResetMassData();
}

void Body::SetSensor(bool sensor)
{
    sensor_ = sensor;
    for (Fixture* f : fixtureList_)
        f->SetSensor(sensor);
}

void Body::SetAwake(bool awake)
{
    if (type_ == BodyType::Static)
        return;
    if (awake) {
        awake_ = true;
        sleepTime_ = F::Zero;
        return;
    }
    awake_ = false;
    sleepTime_ = F::Zero;
    // Sleep discards motion and gathered loads, so a body that wakes starts from rest.
    linearVelocity_ = {};
    angularVelocity_ = F::Zero;
    force_ = {};
    torque_ = F::Zero;
}

void Body::SetSleepingAllowed(bool allowed)
{
    allowSleep_ = allowed;
    if (!allowed)
        SetAwake(true);
}

bool Body::ShouldCollide(const Body* other) const
{
    if (type_ != BodyType::Dynamic && other->type_ != BodyType::Dynamic)
        return false;
    // One joint between the two bodies that forbids collision is enough, even if another joint
    // between them allows it.
    for (const Joint* j : joints_)
        if ((j->GetBodyA() == other || j->GetBodyB() == other) && !j->CollideConnected())
            return false;
    return true;
}

std::string Body::Describe() const
{
    static const char* const types[] = {"Static", "Kinematic", "Dynamic"};
    // The names are picked by the enumerator's value, so the table must keep the order of
    // BodyType.
    std::string text = "Body#" + std::to_string(id_) + " " + types[static_cast<int>(type_)];
    text += " position " + xf_.P.ToString() + " angle " + angle_.ToString();
    text += " velocity " + linearVelocity_.ToString() + " spin " + angularVelocity_.ToString();
    text += " fixtures " + std::to_string(fixtureList_.size());
    text += awake_ ? " awake" : " asleep";
    if (userData_.IsText())
        text += " \"" + userData_.Text() + "\"";
    return text;
}

} // namespace Brenso::Physics
