// A widget test scene's frame-rate setter: the scene runs at 60 frames a second.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::DevScenes {

class TestII : public Engine::Component {
public:
    static constexpr int FrameRate = 60;

    static void Describe(Engine::FieldSet<TestII>&) {}

    void Start() override;
};

} // namespace Brenso::Game::DevScenes
