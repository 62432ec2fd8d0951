// What every transition carries: the sweep's length, the next scene's name and the name of its
// shader under "Brenso/Transitions/".
#pragma once

#include <string>

#include "game/framework/VeilmasterDelegate.h"

namespace Brenso::Game::Transition {

class TransitionBase : public VeilmasterDelegate {
public:
    float duration = 0.5f;
    // Empty loads nothing.
    std::string nextScene;

    std::shared_ptr<Render::Shader> shaderForTransition() override;
    std::shared_ptr<Render::Mesh> meshForDisplay() override { return nullptr; }

    // "Brenso/Transitions/" + the effect's name.
    std::string ShaderName() const { return "Brenso/Transitions/" + EffectName(); }

protected:
    virtual std::string EffectName() const = 0;
};

} // namespace Brenso::Game::Transition
