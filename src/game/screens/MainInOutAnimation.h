// One item of the older main screen that slides between where the scene put it and a destination:
// in towards the destination, out back home. A slide already running in the same direction makes
// a second request do nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Game::Screens {

class MainInOutAnimation : public Engine::Component {
public:
    Engine::Vector3 initPosition;
    Engine::Vector3 destinationPosition;
    bool isMoveLocal = false;
    bool isInAnimation = false;
    bool isOutAnimation = false;

    static void Describe(Engine::FieldSet<MainInOutAnimation>& f);

    void InAnimation(float duration);
    void OutAnimation(float duration);

    void Awake() override;

private:
    void Slide(Engine::Vector3 to, float duration, bool MainInOutAnimation::*running);
};

} // namespace Brenso::Game::Screens
