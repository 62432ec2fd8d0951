// MovingBox: a free box that the characters push; it slides with its template's friction.
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class MovingBox : public BaseObject {
public:
    // Written by the object placer; nothing reads it.
    Direction direction = Direction::Left;

    static void Describe(Engine::FieldSet<MovingBox>& f);
};

} // namespace Brenso::Game::Model
