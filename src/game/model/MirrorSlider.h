// MirrorSlider: a handle on a slider anchored to the level ground whose travel turns a mirror
// piece: over the full travel the mirror turns through 90 degrees about the angle it had when the
// slider found it.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class Button;
class PhysicsBodyComponent;
class PhysicsPrismaticJointComponent;
class PhysicsRevoluteJointComponent;

class MirrorSlider : public BaseObject {
public:
    // The slider's travel in world units and the mirror's angle offset in radians (template).
    float length = 0.0f;
    float shift = 0.0f;
    Engine::Ref<PhysicsPrismaticJointComponent> sliderJoint;
    // The mirror piece the slider turns (placer); its hinge and body are found at set-up.
    Button* buttonRef = nullptr;
    Engine::Ref<PhysicsRevoluteJointComponent> mirrorJoint;
    Engine::Ref<PhysicsBodyComponent> bodyB;
    FixedNumber radB;

    static void Describe(Engine::FieldSet<MirrorSlider>& f);

    void Setting() override;
    void Restart() override;
    void UpdateEvent() override;
};

} // namespace Brenso::Game::Model
