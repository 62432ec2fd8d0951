// Tweens: the calls game code makes. Each starts a tween on the main TweenEngine and returns it for
// chaining; keep Id() to ask about or cancel it later.
#pragma once

#include "platform/tween/TweenEngine.h"

namespace Brenso::Tween {

class Tweens {
public:
    static TweenAnimation& Move(Engine::GameObject* object, Engine::Vector3 to, float seconds);
    static TweenAnimation& MoveLocal(Engine::GameObject* object, Engine::Vector3 to, float seconds);
    static TweenAnimation& MoveX(Engine::GameObject* object, float to, float seconds);
    static TweenAnimation& MoveY(Engine::GameObject* object, float to, float seconds);
    static TweenAnimation& MoveLocalX(Engine::GameObject* object, float to, float seconds);
    static TweenAnimation& MoveLocalY(Engine::GameObject* object, float to, float seconds);
    static TweenAnimation& Scale(Engine::GameObject* object, Engine::Vector3 to, float seconds);
    static TweenAnimation& ScaleX(Engine::GameObject* object, float to, float seconds);
    static TweenAnimation& ScaleY(Engine::GameObject* object, float to, float seconds);
    // Turns by `degrees` about `axis` (local), from the rotation the object has when it starts.
    static TweenAnimation& RotateAround(Engine::GameObject* object, Engine::Vector3 axis, float degrees, float seconds);
    // Fades the object's AlphaTarget (its sprite or text); nothing moves when it has none.
    static TweenAnimation& Alpha(Engine::GameObject* object, float to, float seconds);
    // A number from `from` to `to` handed to the update callback.
    static TweenAnimation& Value(Engine::GameObject* object, float from, float to, float seconds);

    static bool IsTweening(int id) { return TweenEngine::Main().IsTweening(id); }
    static bool IsTweening(const Engine::GameObject* object) { return TweenEngine::Main().IsTweening(object); }
    static void Cancel(int id) { TweenEngine::Main().Cancel(id); }
    static void Cancel(const Engine::GameObject* object) { TweenEngine::Main().Cancel(object); }
    static void Cancel(const Engine::GameObject* object, int id) { TweenEngine::Main().Cancel(object, id); }
};

} // namespace Brenso::Tween
