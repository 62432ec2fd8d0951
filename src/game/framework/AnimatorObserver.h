// Plays a clip of a frame-animation library on a sprite of a shared collection.
#pragma once

#include "game/framework/BaseObserver.h"

namespace Brenso::Game::Manager {

class AnimatorObserver : public BaseObserver {
public:
    std::string animationLib;
    std::string animationName;
    bool isPlay = false;

    static void Describe(Engine::FieldSet<AnimatorObserver>& f);
    void StartEvent() override;
    // Attaches the clip again and plays it when asked; otherwise shows its first frame.
    void SetAnimation(const std::string& clipName, bool play);
};

} // namespace Brenso::Game::Manager
