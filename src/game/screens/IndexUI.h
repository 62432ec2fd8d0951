// An item of the level pages and of the make-room level picker: the data index it shows, its
// unlocked and locked looks, its selection mark and its number label.
#pragma once

#include "game/framework/TextMeshObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

class IndexUI : public Engine::Component {
public:
    // -1 while the pooled item shows nothing.
    int position = -1;
    Engine::Ref<Engine::GameObject> activeObject;
    Engine::Ref<Engine::GameObject> deactiveObject;
    Engine::Ref<Engine::GameObject> selectionObject;
    Engine::Ref<Manager::TextMeshObserver> textMesh;

    static void Describe(Engine::FieldSet<IndexUI>& f);

    // The unlocked look when v, the locked look otherwise.
    void SetActive(bool v);
    void SetSelection(bool v);
    // Shows level `shownPosition` (0-based) unselected, locked above `unlockedPosition`.
    void ShowLevel(int shownPosition, int unlockedPosition);
};

} // namespace Brenso::Game::Screens
