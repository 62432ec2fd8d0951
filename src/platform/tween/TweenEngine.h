// TweenEngine: owns the running tweens, hands out ids (never reused) and advances every tween once
// a frame. The main engine registers itself with the application's frame loop the first time a
// tween is made; tests may make their own and advance it by hand.
#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/tween/TweenAnimation.h"

#include <memory>
#include <vector>

namespace Brenso::Tween {

class TweenEngine : public Engine::FrameSystem {
public:
    // The engine driven by the application's frame loop.
    static TweenEngine& Main();

    TweenAnimation& Add(Engine::GameObject* target, TweenAction action, Engine::Vector3 to, float duration);

    // Steps every tween; tweens made during the step start in the next one.
    void Advance(float scaledDt, float unscaledDt);
    void Advance(float dt) { Advance(dt, dt); }

    bool IsTweening(int id) const;
    bool IsTweening(const Engine::GameObject* target) const;
    TweenAnimation* Find(int id);
    // Cancelled tweens stop where they are and report no completion.
    void Cancel(int id);
    void Cancel(const Engine::GameObject* target);
    void Cancel(const Engine::GameObject* target, int id);
    void CancelAll();
    int Count() const;

    void BeginFrame() override;
    // The application forgets its systems when it shuts down; the next run registers again.
    void Shutdown() override
    {
        CancelAll();
        registered_ = false;
    }

private:
    std::vector<std::unique_ptr<TweenAnimation>> tweens_;
    bool registered_ = false;
};

} // namespace Brenso::Tween
