// StandaloneWorldStepper: steps the standalone physics world (the bodies whose isInLockstep is
// off) once per fixed step of the frame clock. A scene that uses that world carries one; the
// world is made fresh when the stepper wakes and again when it goes, so no body outlives the
// scene whose components it points back to.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::Model {

class StandaloneWorldStepper : public Engine::Component {
public:
    static void Describe(Engine::FieldSet<StandaloneWorldStepper>&) {}

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace Brenso::Game::Model
