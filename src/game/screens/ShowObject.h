// Shows or hides a screen object when it is set; screens leave optional parts unset.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

inline void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool show)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(show);
}

} // namespace Brenso::Game::Screens
