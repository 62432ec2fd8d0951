// Inputs of the DoomScreen effect.
#include "game/framework/DoomScreenTransition.h"

namespace Brenso::Game::Transition {

// Copies the four tuning fields into the material unchanged; the bar width goes in as an integer,
// the rest as floats.
void DoomScreenTransition::SetInputs(Render::Material& material)
{
    material.SetInt("_BarWidth", barWidth);
    material.SetFloat("_Amplitude", amplitude);
    material.SetFloat("_Noise", noise);
    material.SetFloat("_Frequency", frequency);
}

} // namespace Brenso::Game::Transition
