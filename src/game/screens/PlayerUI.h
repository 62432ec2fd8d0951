// One row of the older multiplayer screen's player list: a player's nick name, shown when the row
// is enabled.
#pragma once

#include <string>

#include "game/framework/TextMeshObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

class PlayerUI : public Engine::Component {
public:
    std::string namePlayer;
    Engine::Ref<Manager::TextMeshObserver> nameTextMesh;

    static void Describe(Engine::FieldSet<PlayerUI>& f);

    void OnEnable() override;
};

} // namespace Brenso::Game::Screens
