#include "game/model/LightBeamer.h"

#include "game/model/LightPusher.h"
#include "game/model/PieceLevel.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lines/WideLine.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/Fixture.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(LightBeamer)

namespace {

// Unit vector for a direction; any other value keeps the vector passed in, so Init leaves
// normalLight as it was.
Physics::PhysicsVector2 Facing(Direction direction, Physics::PhysicsVector2 otherwise)
{
    const FixedNumber one = FixedNumber::One, zero = FixedNumber::Zero;
    switch (direction) {
    case Direction::Left:
        return {-one, zero};
    case Direction::Right:
        return {one, zero};
    case Direction::Top:
        return {zero, one};
    case Direction::Bottom:
        return {zero, -one};
    default:
        return otherwise;
    }
}

// The scene object whose body component built or adopted the fixture's body.
Engine::GameObject* OwnerOf(const Physics::Fixture& fixture)
{
    const Physics::Body* body = fixture.GetBody();
    // The result is null for a fixture without a body and for a body that no body component
    // claims; the beam still stops there, but has no owner to test.
    auto* component = body ? body->UserPhysicsBodyComponent().As<PhysicsBodyComponent>() : nullptr;
    return component ? &component->GetGameObject() : nullptr;
}

} // namespace

void LightBeamer::Describe(Engine::FieldSet<LightBeamer>& f)
{
    DescribeBase(f);
    f.Field("direction", &LightBeamer::direction);
}

void LightBeamer::Init()
{
    BaseObject::Init();
    normalLight = Facing(direction, normalLight);
    listPoint.assign(DRAWN_POINTS, Engine::Vector3{});
    PieceLevel* level = PieceLevel::Instance();
    // The flag keeps a repeated Init from starting a second routine. It is set together with the
    // start, so an Init without a level leaves the start to a later one.
    if (!checkPath && level) {
        level->SyncedStartRoutine(checkLastChild(Engine::MakeRef(this), level->DeltaTime()));
        checkPath = true;
    }
}

void LightBeamer::StartEvent()
{
    BaseObject::StartEvent();
    // TraceBeam reflects off pieces with this flag, so a beam that hits an emitter ends on it.
    isMirror = false;
}

void LightBeamer::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (!PieceLevel::Instance())
        return;
    // An unchanged path needs no new line: the line draws itself every frame.
    if (TraceBeam() || !laserLine)
        DrawBeam();
}

bool LightBeamer::TraceBeam()
{
    Lockstep::LockstepPhysicsManager* physics = Lockstep::LockstepPhysicsManager::Current();
    if (!physics)
        return false;
    const Physics::World& world = physics->World();
    const Engine::Vector3 position = GetTransform().Position();
    const Physics::PhysicsVector2 p{FixedNumber::FromFloat(position.x), FixedNumber::FromFloat(position.y)};
    Physics::PhysicsVector2 start = p + normalLight * FixedNumber::FromFloat(0.01f);
    Physics::PhysicsVector2 end = p + normalLight * PieceLevel::Instance()->BeamReach();
    if (traced_ && tracedWorld_ == &world && start == tracedStart_ && end == tracedEnd_ &&
        pathGuard_.Unchanged(world) && SameHitPieces())
        return false;

    tracedWorld_ = &world;
    tracedStart_ = start;
    tracedEnd_ = end;
    pathGuard_.Clear();
    hitPieces_.clear();
    listOfIntersect.clear();
    listOfIntersect.push_back(start);
    // A beam that meets nothing ends nowhere: the receiver test must not act on an earlier hit.
    lastObj.Reset();
    traced_ = true;
    for (int segment = 0; segment < MAX_SEGMENTS; ++segment) {
        const Physics::RayCastHit hit = world.RayCastClosest(start, end);
        if (!hit) {
            pathGuard_.AddSegment(world, start, end);
            return true;
        }
        const Physics::PhysicsVector2 point{start.X + hit.Fraction * (end.X - start.X),
                                            start.Y + hit.Fraction * (end.Y - start.Y)};
        pathGuard_.AddSegment(world, start, point);
        // A hit the guard did not see could not be vouched for: such a path is traced anew.
        if (!pathGuard_.Holds(hit.HitFixture))
            tracedWorld_ = nullptr;
        Engine::GameObject* owner = OwnerOf(*hit.HitFixture);
        lastObj = owner;
        listOfIntersect.push_back(point);
        BaseObject* piece = owner ? owner->GetComponent<BaseObject>() : nullptr;
        const bool mirror = piece && piece->isMirror;
        hitPieces_.push_back({hit.HitFixture, Engine::MakeRef(owner), Engine::MakeRef(piece), mirror});
        if (!mirror)
            return true;
        // Every reflected segment is as long as the one before it.
        const Physics::PhysicsVector2 reflected = Physics::Reflect(end - start, hit.Normal);
        start = point;
        end = point + reflected;
    }
    return true;
}

bool LightBeamer::SameHitPieces() const
{
    for (const HitPiece& hit : hitPieces_) {
        // The guard vouches that the fixture is still in the world before this is read.
        Engine::GameObject* owner = OwnerOf(*hit.fixture);
        if (owner != hit.owner.Get())
            return false;
        // A piece is a component of its object for life: the trace's piece stands for the owner's
        // (a piece gone since then mirrors nothing, as the owner without it would not).
        const BaseObject* piece = hit.piece.Get();
        if ((piece && piece->isMirror) != hit.mirror)
            return false;
    }
    return true;
}

void LightBeamer::DrawBeam()
{
    if (listOfIntersect.empty() || listOfIntersect.size() > DRAWN_POINTS)
        return;
    const Physics::PhysicsVector2 last = listOfIntersect.back();
    listPoint.assign(DRAWN_POINTS, Engine::Vector3{last.X.ToFloat(), last.Y.ToFloat(), 0.0f});
    for (std::size_t i = 0; i < listOfIntersect.size(); ++i)
        listPoint[i] = {listOfIntersect[i].X.ToFloat(), listOfIntersect[i].Y.ToFloat(), 0.0f};

    Lines::WideLine* line = laserLine.Get();
    if (!line) {
        const PieceLevel* level = PieceLevel::Instance();
        line = Lines::WideLine::Create("LaserLine", listPoint, level->LineMaterial(),
                                       static_cast<float>(level->LineWidth()), true);
        line->SetColor(level->PieceColor(mirrorColor));
        line->SetSortingLayer("Game");
        line->SetSortingOrder(4);
        laserLine = line;
    } else {
        line->SetPoints(listPoint);
    }
}

void LightBeamer::TestReceivers()
{
    if (buttonRef.empty() || !traced_)
        return;
    Engine::GameObject* hit = lastObj.Get();
    auto* receiver = dynamic_cast<LightPusher*>(lastNode_.Of(hit));
    if (receiver && receiver->color == color) {
        receiver->isOn = true;
        return;
    }
    for (const Engine::Ref<Button>& listed : buttonRef)
        if (Button* button = listed.Get())
            button->isOn = false;
}

Lockstep::LockstepRoutine LightBeamer::checkLastChild(Engine::Ref<LightBeamer> self, FixedNumber tick)
{
    for (;;) {
        // Yielding first puts the first test one tick after the start. The reference is read again
        // after each wait, since the emitter may have gone in the meantime.
        co_yield tick;
        // The test lives as long as its emitter.
        LightBeamer* beamer = self.Get();
        if (!beamer || beamer->GetGameObject().IsDestroying())
            co_return;
        beamer->TestReceivers();
    }
}

void LightBeamer::OnDestroy()
{
    // The line is a scene object of its own, drawn in world space.
    if (Lines::WideLine* line = laserLine.Get())
        Engine::Destroy(&line->GetGameObject());
    laserLine.Reset();
}

} // namespace Brenso::Game::Model
