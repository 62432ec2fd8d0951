// Inputs of the FadeTextureFlash effect.
#include "game/framework/FadeTextureFlashTransition.h"

namespace Brenso::Game::Transition {

// Passes the flash colour through the material's colour setter, and the phase, intensity and zoom
// as named floats, all unchanged.
void FadeTextureFlashTransition::SetInputs(Render::Material& material)
{
    material.SetColor(color);
    material.SetFloat("_FlashPhase", flashPhase);
    material.SetFloat("_FlashIntensity", flashIntensity);
    material.SetFloat("_FlashZoomEffect", flashZoomEffect);
}

} // namespace Brenso::Game::Transition
