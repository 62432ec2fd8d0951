// TweenAnimation: one running animation of a scene object's transform, opacity or a plain value. Made by
// Tweens (the façade), configured by chaining, advanced by the TweenEngine once a frame. A tween
// keeps running while its object is inactive and ends silently when the object is destroyed.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Easing.h"

#include <functional>

namespace Brenso::Tween {

enum class TweenAction {
    Move,
    MoveLocal, // whole position, world or local
    MoveX,
    MoveY,
    MoveZ, // one world axis
    MoveLocalX,
    MoveLocalY,
    MoveLocalZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotateAround, // degrees about a local axis, from the rotation at the start
    Alpha,        // through the object's AlphaTarget
    Value,        // a number handed to the update callback only
};

enum class LoopType { Restart, PingPong };

class TweenAnimation {
public:
    static constexpr int Forever = -1;

    int Id() const { return id_; }
    TweenAction Action() const { return action_; }
    Engine::GameObject* Target() const { return target_.Get(); }
    float Duration() const { return duration_; }
    Engine::Vector3 From() const { return from_; }
    Engine::Vector3 To() const { return to_; }

    TweenAnimation& SetEase(Ease ease)
    {
        ease_ = ease;
        return *this;
    }
    // Passes to run: each restart or each leg of a ping-pong is one pass; Forever never ends.
    TweenAnimation& SetLoops(int passes, LoopType type = LoopType::Restart);
    TweenAnimation& SetRepeat(int passes) { return SetLoops(passes, LoopType::Restart); }
    TweenAnimation& SetLoopPingPong(int passes = Forever) { return SetLoops(passes, LoopType::PingPong); }
    TweenAnimation& SetDelay(float seconds)
    {
        delay_ = seconds;
        return *this;
    }
    // Runs once when the last pass ends; never for a cancelled tween or an endless one.
    TweenAnimation& SetOnComplete(std::function<void()> action)
    {
        onComplete_ = std::move(action);
        return *this;
    }
    // Called with the eased value after every step (the x of vector tweens for float ones).
    TweenAnimation& SetOnUpdate(std::function<void(float)> action)
    {
        onUpdate_ = std::move(action);
        return *this;
    }
    TweenAnimation& SetOnUpdateVector(std::function<void(Engine::Vector3)> action)
    {
        onUpdateVector_ = std::move(action);
        return *this;
    }
    TweenAnimation& SetIgnoreTimeScale(bool ignore)
    {
        ignoreTimeScale_ = ignore;
        return *this;
    }
    // Overrides the start value taken from the object when the tween starts.
    TweenAnimation& SetFrom(Engine::Vector3 from)
    {
        from_ = from;
        fromSet_ = true;
        return *this;
    }
    TweenAnimation& SetFrom(float from) { return SetFrom(Engine::Vector3(from, 0, 0)); }
    // Turns the tween into a plain value tween: the callback receives each eased number; earlier
    // update callbacks are dropped. Lets a layer drive its own property (a sprite's scale).
    TweenAnimation& ReplaceWithCallback(std::function<void(float)> action);

    bool IsDone() const { return done_; }

private:
    friend class TweenEngine;
    friend class Tweens;
    TweenAnimation(int id, Engine::GameObject* target, TweenAction action, Engine::Vector3 to, float duration);
    // Advances by dt; returns false once the tween has finished (or lost its object).
    bool Step(float scaledDt, float unscaledDt);
    void Begin();
    void Apply(float eased);
    Engine::Vector3 Current() const;

    int id_;
    Engine::Ref<Engine::GameObject> target_;
    bool hasTarget_;
    TweenAction action_;
    Engine::Vector3 from_;
    Engine::Vector3 to_;
    Engine::Vector3 axis_{0, 0, 1};
    Engine::Quaternion startRotation_;
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    int passes_ = 1;
    int passesDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    bool ignoreTimeScale_ = false;
    bool fromSet_ = false;
    bool started_ = false;
    bool done_ = false;
    std::function<void()> onComplete_;
    std::function<void(float)> onUpdate_;
    std::function<void(Engine::Vector3)> onUpdateVector_;
};

} // namespace Brenso::Tween
