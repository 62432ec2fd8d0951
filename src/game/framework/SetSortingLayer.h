// Puts its object's renderer on a sorting layer when it starts; an object without a renderer is
// left alone.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::Utils {

class SetSortingLayer : public Engine::Component {
public:
    std::string sortingLayerName;
    int sortingOrder = 0;

    static void Describe(Engine::FieldSet<SetSortingLayer>& f);
    void Start() override;
};

} // namespace Brenso::Game::Utils
