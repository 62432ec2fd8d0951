// The data index an item view of the paged-grid prototype shows, -1 while it shows none.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::DevScenes {

class TestIndex : public Engine::Component {
public:
    int indexPosition = -1;

    static void Describe(Engine::FieldSet<TestIndex>& f) { f.Field("indexPosition", &TestIndex::indexPosition); }
};

} // namespace Brenso::Game::DevScenes
