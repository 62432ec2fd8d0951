// LightPusher: a light receiver. The light emitters' receiver test writes its isOn; the receiver
// itself only notices the change to sound its clip when it lights up.
#pragma once

#include "game/model/NodeObject.h"

namespace Brenso::Game::Model {

class LightPusher : public Button {
public:
    Direction direction = Direction::Left;
    bool lastState = false;

    static void Describe(Engine::FieldSet<LightPusher>& f);

    void UpdateEvent() override;
};

} // namespace Brenso::Game::Model
