// The transitions that replace the scene, wait for its render check, capture it as "_NextTex"
// and sweep "_Progress" from the old picture to the new one. Each effect only adds its inputs.
#pragma once

#include <memory>

#include "game/framework/TransitionBase.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Brenso::Game::Transition {

class CapturingTransition : public TransitionBase {
public:
    Engine::Routine onScreenObscured(Veilmaster& director) override;

    // The scene as every enabled camera but the director's draws it, read into a texture.
    static std::shared_ptr<Render::Texture> captureScreen();

protected:
    // The effect's own shader inputs (and material colour), set when its routine begins.
    virtual void SetInputs(Render::Material&) {}
};

} // namespace Brenso::Game::Transition
