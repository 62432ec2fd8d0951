// SwitchPair: when a piece driven by up to two switches counts as switched on, and the art it
// shows for that state.
#pragma once

#include "game/model/NodeObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class SwitchPair {
public:
    // Without the first switch never; with both, either switch turns it on.
    static bool IsOn(const Button* first, const Button* second)
    {
        if (!first)
            return false;
        return second ? first->isOn || second->isOn : first->isOn;
    }
    static void ShowArt(const Engine::Ref<Engine::GameObject>& onState, const Engine::Ref<Engine::GameObject>& offState,
                        bool on)
    {
        if (onState)
            onState->SetActive(on);
        if (offState)
            offState->SetActive(!on);
    }
};

} // namespace Brenso::Game::Model
