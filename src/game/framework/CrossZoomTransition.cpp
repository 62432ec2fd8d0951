// Inputs of the CrossZoom effect.
#include "game/framework/CrossZoomTransition.h"

namespace Brenso::Game::Transition {

void CrossZoomTransition::SetInputs(Render::Material& material) { material.SetFloat("_Strength", strength); }

} // namespace Brenso::Game::Transition
