// Tweens: thin constructors over the main engine.
#include "platform/tween/Tweens.h"

namespace Brenso::Tween {
using Engine::Vector3;

namespace {
// Every tween goes through Main(), which also gives the engine its chance to register with the
// application.
TweenAnimation& Make(Engine::GameObject* object, TweenAction action, Vector3 to, float seconds)
{
    return TweenEngine::Main().Add(object, action, to, seconds);
}
} // namespace

TweenAnimation& Tweens::Move(Engine::GameObject* o, Vector3 to, float s) { return Make(o, TweenAction::Move, to, s); }
TweenAnimation& Tweens::MoveLocal(Engine::GameObject* o, Vector3 to, float s)
{
    return Make(o, TweenAction::MoveLocal, to, s);
}
TweenAnimation& Tweens::MoveX(Engine::GameObject* o, float to, float s)
{
    // A single number travels in x whichever axis is animated: MoveY to 5 stores {5, 0, 0}, and
    // the action alone says that y is meant.
    return Make(o, TweenAction::MoveX, {to, 0, 0}, s);
}
TweenAnimation& Tweens::MoveY(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::MoveY, {to, 0, 0}, s);
}
TweenAnimation& Tweens::MoveLocalX(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::MoveLocalX, {to, 0, 0}, s);
}
TweenAnimation& Tweens::MoveLocalY(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::MoveLocalY, {to, 0, 0}, s);
}
TweenAnimation& Tweens::Scale(Engine::GameObject* o, Vector3 to, float s) { return Make(o, TweenAction::Scale, to, s); }
TweenAnimation& Tweens::ScaleX(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::ScaleX, {to, 0, 0}, s);
}
TweenAnimation& Tweens::ScaleY(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::ScaleY, {to, 0, 0}, s);
}
TweenAnimation& Tweens::Alpha(Engine::GameObject* o, float to, float s)
{
    return Make(o, TweenAction::Alpha, {to, 0, 0}, s);
}

TweenAnimation& Tweens::RotateAround(Engine::GameObject* o, Vector3 axis, float degrees, float s)
{
    TweenAnimation& t = Make(o, TweenAction::RotateAround, {degrees, 0, 0}, s);
    // The axis has no public setter; Tweens reaches the field as a friend, before any step can
    // run.
    t.axis_ = axis;
    // The animated value is the angle turned so far, so it starts at 0 and not at a value read
    // from the object: 90 degrees runs from 0 to 90 on top of the starting rotation.
    return t.SetFrom(0.0f);
}

TweenAnimation& Tweens::Value(Engine::GameObject* o, float from, float to, float s)
{
    // A plain number has no property to read a start from, so the start is set here.
    return Make(o, TweenAction::Value, {to, 0, 0}, s).SetFrom(from);
}

} // namespace Brenso::Tween
