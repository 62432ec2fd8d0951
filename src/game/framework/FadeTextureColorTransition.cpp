// Inputs of the FadeTextureColor effect.
#include "game/framework/FadeTextureColorTransition.h"

namespace Brenso::Game::Transition {

void FadeTextureColorTransition::SetInputs(Render::Material& material)
{
    material.SetColor(color);
    material.SetFloat("_ColorPhase", colorPhase);
}

} // namespace Brenso::Game::Transition
