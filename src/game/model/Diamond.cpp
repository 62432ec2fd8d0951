/*
 * Watches for the diamond's own character on each tick and reports the first touch to the level's
 * count. The base class handles contacts and the sprite, while the red and blue classes decide who
 * may collect and which count grows.
 */
#include "game/model/Diamond.h"

#include "game/model/PieceLevel.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(RedDiamond)
BRENSO_REGISTER_COMPONENT(BlueDiamond)

void Diamond::Init()
{
    BaseObject::Init();
    // Restart runs Init too, so a restarted diamond is shown and can be collected again.
    isCollected = false;
    if (Engine::GameObject* sprite = spriteRef.Get())
        sprite->SetActive(true);
}

void Diamond::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (isCollected)
        return;
    for (Player* player : TouchingCharacters()) {
        if (!IsOwnCharacter(player->isEmberkid))
            continue;
        // The loop goes on after the first hit, so two contacts in one tick reach this twice; the
        // flag keeps the count at one.
        if (!isCollected) {
            Report();
            isCollected = true;
        }
        if (Engine::GameObject* sprite = spriteRef.Get())
            sprite->SetActive(false);
        // Once for every contact of the collecting tick.
        PieceSound::PlayOnce(&Manager::SoundPool::diamond);
    }
}

void RedDiamond::Report()
{
    // Without a level nothing is counted, yet the diamond is still marked as collected.
    if (PieceLevel* level = PieceLevel::Instance())
        level->SetCollectedRed(level->CollectedRedDiamond() + 1);
}

void BlueDiamond::Report()
{
    if (PieceLevel* level = PieceLevel::Instance()) {
        Engine::Log::Info("num SetCollectedBlue: " + std::to_string(level->CollectedBlueDiamond() + 1));
        level->SetCollectedBlue(level->CollectedBlueDiamond() + 1);
    }
}

} // namespace Brenso::Game::Model
