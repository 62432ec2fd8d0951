/*
 * Turns the simulated tick into an offset in the input script, passes the toggles and chat lines
 * of steps that have begun to the level and HUD, and returns the current step's movement and jump.
 */
#include "game/runner/ScriptedControls.h"

#include <algorithm>

#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/screens/CameraUI.h"

namespace Brenso::Game::Runner {

Model::Player::Controls ScriptedControls::Read()
{
    Level::LevelBase* level = Level::LevelBase::Instance();
    if (!level || !level->isPlaced)
        return {};
    // The later start wins: with the level placed at tick 40 and the script handed over at 100,
    // tick 103 reads script tick 3.
    const int tick = Level::LockstepManager::Ticks() - std::max(level->placedTick, firstTick_);
    const InputScript::Step* step = nullptr;
    for (const InputScript::Step* begun : script_.StepsBegun(tick, cursor_, &step)) {
        if (begun->controlFire && switchesCharacter_)
            level->HandleToggle(*begun->controlFire);
        // Through the HUD's chat entry, as a player typing the line would.
        if (begun->chat) {
            if (Screens::CameraUI* hud = Screens::CameraUI::Instance())
                hud->HandleEnterNewMessage(*begun->chat);
        }
    }
    if (!step)
        return {};
    // Right wins when a step holds both directions.
    return {step->right ? 1.0f : step->left ? -1.0f : 0.0f, step->jump};
}

} // namespace Brenso::Game::Runner
