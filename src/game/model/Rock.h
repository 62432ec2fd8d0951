// Rock: a pushable block; a character touching it may jump from it.
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class Rock : public BaseObject {
public:
    static void Describe(Engine::FieldSet<Rock>& f) { DescribeBase(f); }
    void UpdateEvent() override;
};

} // namespace Brenso::Game::Model
