// Watches a scene's observers and tells the transition director once they are all rendered, so a
// new scene is never revealed half drawn. Observers are examined a window at a time. When its
// scene goes away it has the queued textures unloaded.
#pragma once

#include <vector>

#include "game/framework/BaseObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Brenso::Game::Manager {

class RenderingChecker : public Engine::Component {
public:
    std::vector<Engine::Ref<BaseObserver>> observers;
    int bundleCount = 0;
    float delayTime = 0.0f;

    static void Describe(Engine::FieldSet<RenderingChecker>& f);
    void Start() override;
    void OnDestroy() override;

    void HandleFinishCheck();

private:
    Engine::Routine Check(float delay);
};

} // namespace Brenso::Game::Manager
