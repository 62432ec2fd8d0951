// MirrorInfinite: a fixed mirror held on a hinge to the level ground at the angle it was placed.
#pragma once

#include "game/model/MirrorObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent;

class MirrorInfinite : public MirrorObject {
public:
    // Written by the placer; the mirror's angle is its pose.
    Direction direction = Direction::Left;
    Engine::Ref<PhysicsRevoluteJointComponent> joint;

    static void Describe(Engine::FieldSet<MirrorInfinite>& f);

    void Setting() override;
    void Init() override;
};

} // namespace Brenso::Game::Model
