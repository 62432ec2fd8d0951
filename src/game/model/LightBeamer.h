// LightBeamer: a light emitter. Every tick it casts a beam from one face across the level; the beam
// stops at the first solid fixture, and where that fixture belongs to a mirror it is reflected and
// followed on. A tick whose emitter, fixtures along the path and hit pieces are as they were keeps
// the path it has without casting again. A receiver test one tick later switches a light receiver
// of the emitter's colour on when the beam ends on it, and every receiver the emitter lists off
// when it ends anywhere else.
#pragma once

#include <cstddef>
#include <vector>

#include "game/model/BeamPathGuard.h"
#include "game/model/FoundComponent.h"
#include "game/model/NodeObject.h"
#include "platform/engine/Ref.h"
#include "platform/lockstep/LockstepRoutine.h"
#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Lines {
class WideLine;
}

namespace Brenso::Game::Model {

class LightBeamer : public NodeObject {
public:
    // Segments followed in one tick: a beam caught between mirrors ends after the last one, and
    // the whole path (start and one point per segment) fits the drawn points.
    static constexpr int MAX_SEGMENTS = 17;
    static constexpr std::size_t DRAWN_POINTS = MAX_SEGMENTS + 1;

    Direction direction = Direction::Left;
    Physics::PhysicsVector2 normalLight;
    // The receiver test runs in the lockstep scheduler (started once, by the first Init).
    bool checkPath = false;
    Engine::Ref<Lines::WideLine> laserLine;
    // The receivers this emitter drives; an id that named no switch leaves an empty entry.
    std::vector<Engine::Ref<Button>> buttonRef;
    // This tick's path: the start point, then every hit point in order.
    std::vector<Physics::PhysicsVector2> listOfIntersect;
    // The scene object of the last body the beam hit this tick; empty when it hit nothing.
    Engine::Ref<Engine::GameObject> lastObj;

    static void Describe(Engine::FieldSet<LightBeamer>& f);

    void Init() override;
    void StartEvent() override;
    void UpdateEvent() override;
    void OnDestroy() override;

    // One run of the receiver test on the path of the last trace.
    void TestReceivers();

private:
    // Follows the beam from the emitter into listOfIntersect and lastObj; false when the path of
    // the last trace still holds and was kept.
    bool TraceBeam();
    // The piece behind each hit of the last trace is still there and still mirrors as it did.
    bool SameHitPieces() const;
    void DrawBeam();
    static Lockstep::LockstepRoutine checkLastChild(Engine::Ref<LightBeamer> self, FixedNumber tick);

    bool traced_ = false;
    // What the last trace started from and met, to tell whether it still holds.
    const Physics::World* tracedWorld_ = nullptr;
    Physics::PhysicsVector2 tracedStart_, tracedEnd_;
    BeamPathGuard pathGuard_;
    struct HitPiece {
        const Physics::Fixture* fixture;
        Engine::Ref<Engine::GameObject> owner;
        Engine::Ref<BaseObject> piece; // empty when the owner had none
        bool mirror;
    };
    std::vector<HitPiece> hitPieces_;
    FoundComponent<NodeObject> lastNode_; // lastObj's
};

} // namespace Brenso::Game::Model
