// TweenAnimation: start values, passes and applying the eased value to the object.
#include "platform/tween/TweenAnimation.h"

#include "platform/tween/AlphaTarget.h"

#include <algorithm>

namespace Brenso::Tween {
using Engine::Vector3;

namespace {
// Animates one property of an object from a start value to a target value, frame by frame. Step
// uses up the delay, calls Begin once to capture the start, advances the time and works out which
// pass it falls in, then gives the eased progress to Apply, which writes the property and runs the
// update callbacks. Single-axis moves and scales, alpha and rotation angles travel in the x
// component of the value vectors. Step returns true while there is more to play and false once the
// tween is over.
AlphaTarget* FindAlphaTarget(Engine::GameObject& object)
{
    for (const auto& component : object.Components())
        if (auto* target = dynamic_cast<AlphaTarget*>(component.get()); target && component->IsAlive())
            return target;
    return nullptr;
}

// Returns a reference into the given vector, so callers can read or overwrite one axis in place.
// Actions not listed use x.
float& Axis(Vector3& v, TweenAction action)
{
    switch (action) {
    case TweenAction::MoveY:
    case TweenAction::MoveLocalY:
    case TweenAction::ScaleY:
        return v.y;
    case TweenAction::MoveZ:
    case TweenAction::MoveLocalZ:
    case TweenAction::ScaleZ:
        return v.z;
    default:
        return v.x;
    }
}
} // namespace

// hasTarget_ remembers that an object was given, because an empty reference alone cannot tell a
// tween made without one from a tween whose object is gone.
TweenAnimation::TweenAnimation(int id, Engine::GameObject* target, TweenAction action, Vector3 to, float duration)
    : id_(id), target_(target), hasTarget_(target != nullptr), action_(action), to_(to), duration_(duration)
{}

TweenAnimation& TweenAnimation::SetLoops(int passes, LoopType type)
{
    // Zero passes count as one, so the tween still plays.
    passes_ = passes == 0 ? 1 : passes;
    loopType_ = type;
    return *this;
}

TweenAnimation& TweenAnimation::ReplaceWithCallback(std::function<void(float)> action)
{
    // As a Value tween it no longer writes to the object; Apply only passes the number to the
    // callback. The completion callback is left as it was.
    action_ = TweenAction::Value;
    onUpdate_ = std::move(action);
    onUpdateVector_ = nullptr;
    return *this;
}

Vector3 TweenAnimation::Current() const
{
    Engine::GameObject* object = target_.Get();
    if (!object)
        return {};
    Engine::Transform& t = object->GetTransform();
    switch (action_) {
    case TweenAction::Move:
    case TweenAction::MoveX:
    case TweenAction::MoveY:
    case TweenAction::MoveZ: {
        Vector3 p = t.Position();
        // A MoveY on an object at y = 5 starts from (5, 0, 0); Apply puts x back on the right
        // axis.
        return action_ == TweenAction::Move ? p : Vector3(Axis(p, action_), 0, 0);
    }
    case TweenAction::MoveLocal:
        return t.LocalPosition();
    case TweenAction::MoveLocalX:
    case TweenAction::MoveLocalY:
    case TweenAction::MoveLocalZ: {
        Vector3 p = t.LocalPosition();
        return Vector3(Axis(p, action_), 0, 0);
    }
    case TweenAction::Scale:
        return t.LocalScale();
    case TweenAction::ScaleX:
    case TweenAction::ScaleY:
    case TweenAction::ScaleZ: {
        Vector3 s = t.LocalScale();
        return Vector3(Axis(s, action_), 0, 0);
    }
    case TweenAction::Alpha: {
        AlphaTarget* alpha = FindAlphaTarget(*object);
        // An object with nothing to fade counts as fully opaque.
        return Vector3(alpha ? alpha->TweenAlpha() : 1.0f, 0, 0);
    }
    case TweenAction::RotateAround:
    case TweenAction::Value:
        // Rotation starts from angle 0 because its angles are relative to startRotation_.
        return {};
    }
    return {};
}

// Runs after the delay, so movement during the delay is part of the captured start. A start value
// set beforehand is kept.
void TweenAnimation::Begin()
{
    started_ = true;
    if (!fromSet_)
        from_ = Current();
    if (Engine::GameObject* object = target_.Get())
        startRotation_ = object->GetTransform().LocalRotation();
}

void TweenAnimation::Apply(float eased)
{
    Vector3 value = Vector3::Lerp(from_, to_, eased);
    if (Engine::GameObject* object = target_.Get()) {
        Engine::Transform& t = object->GetTransform();
        switch (action_) {
        case TweenAction::Move:
            t.SetPosition(value);
            break;
        case TweenAction::MoveLocal:
            t.SetLocalPosition(value);
            break;
        case TweenAction::MoveX:
        case TweenAction::MoveY:
        case TweenAction::MoveZ: {
            // Read afresh on each call and changed on one axis only, so a MoveX and a MoveY tween
            // can run on the same object together.
            Vector3 p = t.Position();
            Axis(p, action_) = value.x;
            t.SetPosition(p);
            break;
        }
        case TweenAction::MoveLocalX:
        case TweenAction::MoveLocalY:
        case TweenAction::MoveLocalZ: {
            Vector3 p = t.LocalPosition();
            Axis(p, action_) = value.x;
            t.SetLocalPosition(p);
            break;
        }
        case TweenAction::Scale:
            t.SetLocalScale(value);
            break;
        case TweenAction::ScaleX:
        case TweenAction::ScaleY:
        case TweenAction::ScaleZ: {
            Vector3 s = t.LocalScale();
            Axis(s, action_) = value.x;
            t.SetLocalScale(s);
            break;
        }
        case TweenAction::RotateAround:
            // Computed from the stored start rotation, not the present one, so the angle is not
            // added again each frame.
            t.SetLocalRotation(startRotation_ * Engine::Quaternion::AngleAxis(value.x, axis_));
            break;
        case TweenAction::Alpha:
            if (AlphaTarget* alpha = FindAlphaTarget(*object))
                alpha->SetTweenAlpha(value.x);
            break;
        case TweenAction::Value:
            break;
        }
    }
    // The callbacks run after the object has been updated, and also when there is no object.
    if (onUpdate_)
        onUpdate_(value.x);
    if (onUpdateVector_)
        onUpdateVector_(value);
}

bool TweenAnimation::Step(float scaledDt, float unscaledDt)
{
    if (done_)
        return false;
    if (hasTarget_ && !target_) {
        done_ = true; // the object is gone: nothing to animate, nothing to report
        return false;
    }
    float dt = ignoreTimeScale_ ? unscaledDt : scaledDt;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0)
            return true;
        // Time beyond the delay counts towards the animation: 0.1 of delay left and a step of 0.25
        // leave 0.15 to play.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_)
        Begin();
    elapsed_ += dt;
    // A long frame may cross several passes; only the pass it ends in is shown.
    while (true) {
        // Passes count from 0, so in ping-pong the second, fourth and so on run backwards.
        bool backwards = loopType_ == LoopType::PingPong && passesDone_ % 2 == 1;
        float progress = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        if (progress < 1.0f) {
            // A backward pass mirrors the progress before easing, so it retraces the same curve in
            // reverse.
            Apply(Evaluate(ease_, backwards ? 1.0f - progress : progress));
            return true;
        }
        ++passesDone_;
        if (passes_ != Forever && passesDone_ >= passes_) {
            // Ends exactly on the end value whatever the frame length; a ping-pong of two passes
            // ends back at the start.
            Apply(Evaluate(ease_, backwards ? 0.0f : 1.0f));
            // Set before the callback, so a Step made from inside it returns at once.
            done_ = true;
            if (onComplete_)
                onComplete_();
            return false;
        }
        // Carries the surplus into the next pass: with duration 1 and elapsed 2.3, an endless
        // tween crosses two passes and shows the third at 0.3.
        elapsed_ = duration_ > 0 ? elapsed_ - duration_ : 0.0f;
        // Without this return the loop would not end, as progress is 1 on every turn when the
        // duration is zero.
        if (duration_ <= 0) { // an endless zero-length tween shows its end and waits for the next frame
            Apply(Evaluate(ease_, backwards ? 0.0f : 1.0f));
            return true;
        }
        // A restarting rotation keeps turning from where the pass ended, so a full turn loops
        // smoothly; other restarts jump back to the start value.
        if (action_ == TweenAction::RotateAround && loopType_ == LoopType::Restart) {
            // Turning from 0 to 90, the next pass starts at 90 and goes on to 180. This happens
            // for each pass crossed, so a long frame loses no turn.
            startRotation_ = startRotation_ * Engine::Quaternion::AngleAxis(to_.x - from_.x, axis_);
        }
    }
}

} // namespace Brenso::Tween
