// MirrorObject: base of the mirrors, switches whose body reflects light beams. A mirror marks
// itself as one when it starts in the simulation.
#pragma once

#include "game/model/NodeObject.h"

namespace Brenso::Game::Model {

class MirrorObject : public Button {
public:
    void StartEvent() override
    {
        Button::StartEvent();
        isMirror = true;
    }
};

} // namespace Brenso::Game::Model
