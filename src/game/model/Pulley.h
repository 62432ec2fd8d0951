// Pulley: two weights on one rope over two fixed points, so one rises when the other sinks. The
// piece has no body of its own; its weights are bodies built by its set-up, and it draws the rope
// weight 1 -> fixed point 1 -> fixed point 2 -> weight 2 every tick.
#pragma once

#include "game/model/BaseObject.h"
#include "game/model/FoundComponent.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace Brenso::Lines {
class WideLine;
}

namespace Brenso::Game::Model {

class PhysicsPulleyJointComponent;

class Pulley : public BaseObject {
public:
    FixedNumber densityBody1, densityBody2;
    // Horizontal offsets of the fixed points from the piece.
    FixedNumber offsetAnchor1, offsetAnchor2;
    // Vertical offsets of the weights from the piece.
    FixedNumber offsetDistance1, offsetDistance2;
    Engine::Ref<Engine::GameObject> anchor1, body1, anchor2, body2;
    Engine::Ref<PhysicsPulleyJointComponent> joint;
    Lines::WideLine* ropeLine = nullptr;
    Engine::Color ropeColor{0.549f, 0.5059f, 0.35686f, 1.0f};

    static void Describe(Engine::FieldSet<Pulley>& f);

    // Records the start pose without binding a body, then sets up.
    void Init() override;
    void Setting() override;
    void RemovePhysicsBody() override;
    void Restart() override;
    void AwakeEvent() override;
    void UpdateEvent() override;
    void OnDestroy() override;

private:
    void SetUpWeight(const Engine::Ref<Engine::GameObject>& weight, FixedNumber offsetX, FixedNumber offsetY,
                     FixedNumber density);

    FoundComponent<PhysicsBodyComponent> weightBodies_[2];
};

} // namespace Brenso::Game::Model
