// A soft-edged wipe along a direction.
#pragma once

#include "game/framework/CapturingTransition.h"
#include "platform/render/Vector4.h"

namespace Brenso::Game::Transition {

// Supplies an edge softness and a direction, which SetInputs hands to the effect's material.
class DirectionalWipeTransition : public CapturingTransition {
public:
    float smoothness = 0.2f;
    // The default is diagonal and not unit length: (1, 1) measures about 1.41.
    Render::Vector4 direction = {1.0f, 1.0f, 0.0f, 0.0f};

protected:
    std::string EffectName() const override { return "DirectionalWipe"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
