// Inputs of the LinearBlur effect.
#include "game/framework/LinearBlurTransition.h"

namespace Brenso::Game::Transition {

void LinearBlurTransition::SetInputs(Render::Material& material) { material.SetFloat("_Intensity", intensity); }

} // namespace Brenso::Game::Transition
