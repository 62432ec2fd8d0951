// HangingPlatform: a platform that swings on a rope below a fixed anchor. The anchor is a static
// body of its own placed above the platform; a distance joint holds the platform at the rope's
// length, and the rope art follows the platform every tick.
#pragma once

#include "game/model/BaseObject.h"
#include "game/model/RopeArt.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsDistanceJointComponent;

class HangingPlatform : public BaseObject {
public:
    // Length of the rope art at scale 1.
    static constexpr float ROPE_ART_LENGTH = 3.8f;

    Engine::Ref<Engine::GameObject> anchor;
    Engine::Ref<Engine::GameObject> rope;
    Engine::Ref<PhysicsDistanceJointComponent> distanceJoint;
    // Distance from the platform to the anchor when the piece started.
    FixedNumber defaultLength;
    // Height of the anchor above the platform (object placer).
    FixedNumber offsetAnchor;
    FixedNumber sizePlatform;

    static void Describe(Engine::FieldSet<HangingPlatform>& f);

    void Setting() override;
    void AwakeEvent() override;
    void StartEvent() override;
    void UpdateEvent() override;

private:
    Physics::Body* AnchorBody() const;

    RopeArt ropeArt_;
};

} // namespace Brenso::Game::Model
