#include "game/screens/MainInOutAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MainInOutAnimation)

void MainInOutAnimation::Describe(Engine::FieldSet<MainInOutAnimation>& f)
{
    f.Field("destinationPosition", &MainInOutAnimation::destinationPosition)
        .Field("isMoveLocal", &MainInOutAnimation::isMoveLocal);
}

void MainInOutAnimation::Awake()
{
    // Taken on waking rather than on the first frame: an item under a holder shown in the same frame
    // as its first slide must already know its home.
    initPosition = isMoveLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void MainInOutAnimation::InAnimation(float duration)
{
    Slide(destinationPosition, duration, &MainInOutAnimation::isInAnimation);
}

void MainInOutAnimation::OutAnimation(float duration)
{
    Slide(initPosition, duration, &MainInOutAnimation::isOutAnimation);
}

void MainInOutAnimation::Slide(Engine::Vector3 to, float duration, bool MainInOutAnimation::*running)
{
    if (this->*running)
        return;
    this->*running = true;
    Engine::GameObject* object = &GetGameObject();
    Tween::TweenAnimation& move =
        isMoveLocal ? Tween::Tweens::MoveLocal(object, to, duration) : Tween::Tweens::Move(object, to, duration);
    Engine::Ref<MainInOutAnimation> self(this);
    move.SetOnComplete([self, running] {
        if (MainInOutAnimation* item = self.Get())
            item->*running = false;
    });
}

} // namespace Brenso::Game::Screens
