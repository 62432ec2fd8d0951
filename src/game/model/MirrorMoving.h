// MirrorMoving: a free mirror, a box the characters push about whose glass reflects light beams.
#pragma once

#include "game/model/MirrorObject.h"

namespace Brenso::Game::Model {

class MirrorMoving : public MirrorObject {
public:
    // Written by the placer; the mirror's pose is its placed rotation.
    Direction direction = Direction::Left;

    static void Describe(Engine::FieldSet<MirrorMoving>& f);
};

} // namespace Brenso::Game::Model
