// Frame-animation observer.
#include "game/framework/AnimatorObserver.h"

#include "game/framework/ResourceManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Manager {

BRENSO_REGISTER_COMPONENT(AnimatorObserver)

void AnimatorObserver::Describe(Engine::FieldSet<AnimatorObserver>& f)
{
    DescribeBase(f);
    f.Field("animationLib", &AnimatorObserver::animationLib)
        .Field("animationName", &AnimatorObserver::animationName)
        .Field("isPlay", &AnimatorObserver::isPlay);
}

// The manager attaches the animation first; sorting is applied even when that yields no animator.
void AnimatorObserver::StartEvent()
{
    Toolkit::SpriteAnimator* animator =
        RequireManager().SetAnimatorSprite(GetGameObject(), collectionName, animationLib, animationName);
    ApplySorting();
    // Without an animator the observer stays unrendered, so isRendered tells whether the
    // attachment worked.
    if (!animator) {
        Engine::Log::Info("AnimatorObserver NULL " + GetGameObject().Name());
        return;
    }
    if (isPlay)
        animator->Play();
    if (auto* sprite = GetGameObject().GetComponent<Toolkit::Sprite>())
        sprite->SetScale(spriteScaleRatio);
    isRendered = true;
}

// The new name is stored before the attachment, so it stays in animationName even if no animator
// comes back. A null animator is passed over silently here, whereas StartEvent logs it.
void AnimatorObserver::SetAnimation(const std::string& clipName, bool play)
{
    animationName = clipName;
    Toolkit::SpriteAnimator* animator =
        RequireManager().SetAnimatorSprite(GetGameObject(), collectionName, animationLib, animationName);
    if (play && animator)
        animator->Play();
}

} // namespace Brenso::Game::Manager
