// Sprite tween binding.
#include "game/framework/SpriteTweenExtension.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Utils {

namespace {
// Turns a scale or alpha tween into one that drives a sprite's own scale or colour. The overload
// without a sprite finds one on the tween's target and passes it to the other, which sets the
// start value from the sprite and then installs the callback. Wrong input throws
// std::invalid_argument before the tween is changed, and the names built here serve that message.
std::string ActionName(Tween::TweenAction action)
{
    switch (action) {
    case Tween::TweenAction::Move:
        return "Move";
    case Tween::TweenAction::MoveLocal:
        return "MoveLocal";
    case Tween::TweenAction::MoveX:
        return "MoveX";
    case Tween::TweenAction::MoveY:
        return "MoveY";
    case Tween::TweenAction::MoveZ:
        return "MoveZ";
    case Tween::TweenAction::MoveLocalX:
        return "MoveLocalX";
    case Tween::TweenAction::MoveLocalY:
        return "MoveLocalY";
    case Tween::TweenAction::MoveLocalZ:
        return "MoveLocalZ";
    case Tween::TweenAction::Scale:
        return "Scale";
    case Tween::TweenAction::ScaleX:
        return "ScaleX";
    case Tween::TweenAction::ScaleY:
        return "ScaleY";
    case Tween::TweenAction::ScaleZ:
        return "ScaleZ";
    case Tween::TweenAction::RotateAround:
        return "RotateAround";
    case Tween::TweenAction::Alpha:
        return "Alpha";
    case Tween::TweenAction::Value:
        return "Value";
    }
    // Reached by a value outside the cases above, which is shown by its number.
    return "action " + std::to_string(static_cast<int>(action));
}
} // namespace

Tween::TweenAnimation& SpriteTweenExtension::setSprite(Tween::TweenAnimation& tween, Toolkit::BaseSprite* sprite)
{
    if (sprite == nullptr)
        throw std::invalid_argument("setSprite: no sprite given");
    // The callback holds a weak handle: a sprite destroyed before the tween ends is left alone.
    const Engine::Ref<Toolkit::BaseSprite> target = Engine::MakeRef(sprite);
    // Copied for the callback, which gets only a float and must still know which axis to write.
    const Tween::TweenAction action = tween.Action();
    switch (action) {
    case Tween::TweenAction::Scale:
    case Tween::TweenAction::ScaleX:
    case Tween::TweenAction::ScaleY:
    case Tween::TweenAction::ScaleZ: {
        // The callback gets the x of the tweened value, so a single-axis tween starts from its
        // own axis carried in x.
        const Engine::Vector3 scale = sprite->GetScale();
        // For a sprite scale of (1, 2, 3), ScaleY starts from 2 and ScaleZ from 3, while the other
        // two take the whole vector and so start from 1.
        if (action == Tween::TweenAction::ScaleY)
            tween.SetFrom(scale.y);
        else if (action == Tween::TweenAction::ScaleZ)
            tween.SetFrom(scale.z);
        else
            tween.SetFrom(scale);
        tween.ReplaceWithCallback([target, action](float v) {
            Toolkit::BaseSprite* s = target.Get();
            if (s == nullptr)
                return;
            // Read afresh on each call, so axes this tween does not drive keep what other code
            // gave them.
            Engine::Vector3 scale = s->GetScale();
            switch (action) {
            // A uniform scale leaves z alone: (1, 2, 3) with a value of 0.5 becomes (0.5, 0.5, 3).
            case Tween::TweenAction::Scale:
                scale.x = v;
                scale.y = v;
                break;
            case Tween::TweenAction::ScaleX:
                scale.x = v;
                break;
            case Tween::TweenAction::ScaleY:
                scale.y = v;
                break;
            // Only ScaleZ gets here, since the outer switch lets in just the four scale kinds.
            default:
                scale.z = v;
                break;
            }
            s->SetScale(scale);
        });
        return tween;
    }
    case Tween::TweenAction::Alpha:
        tween.SetFrom(sprite->GetColor().a);
        tween.ReplaceWithCallback([target](float v) {
            if (Toolkit::BaseSprite* s = target.Get()) {
                // Only the alpha is replaced, so a colour change made during the tween survives.
                Engine::Color color = s->GetColor();
                color.a = v;
                s->SetColor(color);
            }
        });
        return tween;
    default:
        throw std::invalid_argument("setSprite: a sprite cannot take a " + ActionName(action) + " tween");
    }
}

Tween::TweenAnimation& SpriteTweenExtension::setSprite(Tween::TweenAnimation& tween)
{
    // Object and sprite are both checked here, so the message can name the object that lacks a
    // sprite.
    Engine::GameObject* object = tween.Target();
    if (object == nullptr)
        throw std::invalid_argument("setSprite: the tween has no scene object");
    auto* sprite = object->GetComponent<Toolkit::BaseSprite>();
    if (sprite == nullptr)
        throw std::invalid_argument("setSprite: " + object->Name() + " has no sprite");
    return setSprite(tween, sprite);
}

} // namespace Brenso::Game::Utils
