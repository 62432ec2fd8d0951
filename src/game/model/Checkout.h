// Checkout: a checkpoint; its position becomes the revive position of each character touching it.
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class Checkout : public BaseObject {
public:
    static void Describe(Engine::FieldSet<Checkout>& f) { DescribeBase(f); }
    void UpdateEvent() override;
};

} // namespace Brenso::Game::Model
