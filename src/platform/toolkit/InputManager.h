// The toolkit's input manager: turns mouse, touch, wheel and typed text into UI item events once a
// frame. Window events arrive through the render layer; tests script the same calls directly
// (PointerDown/Move/Up, MouseMove, Wheel, TypeText). Queued input is handled in the manager's
// Update, in arrival order; then the per-frame input-update event is raised.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/TouchItem.h"

union SDL_Event;

namespace Brenso::Render {
class Camera;
}

namespace Brenso::Toolkit {

class InputManager : public Engine::Component {
public:
    // The live manager (the first that woke), or null.
    static InputManager* Instance();

    Event<> OnInputUpdate;
    Event<float> OnScrollWheelChange;
    Event<TouchItem*> OnAnyPress; // every press, with the item under it (null over nothing)

    // Presses of `item` and of every item below it in the hierarchy end without release or click.
    void CancelPressesUnder(TouchItem* item);

    // The camera that shows `object`: the first enabled camera (highest depth first) whose culling
    // mask has the object's layer.
    Render::Camera* UICameraFor(const Engine::GameObject& object) const;
    // Screen pixels to world through the camera that shows `object`, at the object's depth.
    Engine::Vector3 ScreenToWorldAt(const Engine::GameObject& object, Engine::Vector2 screen) const;

    // Unscaled frame time, so UI keeps moving while the game is paused.
    float DeltaTime() const;
    // Characters typed this frame, UTF-8; backspace is '\b', return '\n', tab '\t', escape 27.
    const std::string& TypedText() const { return typed_; }
    // True after a finger touched the screen, false once the mouse or the keyboard is used; a
    // touch device starts true, a desktop false.
    bool UsesTouch() const { return usesTouch_; }
    // Whether the mouse is over no item with hover (position of the mouse in screen pixels).
    Engine::Vector2 MousePosition() const { return mouse_; }

    void PointerDown(int pointerId, Engine::Vector2 screen);
    void PointerMove(int pointerId, Engine::Vector2 screen);
    void PointerUp(int pointerId, Engine::Vector2 screen);
    void MouseMove(Engine::Vector2 screen);
    void Wheel(float delta);
    void TypeText(const std::string& utf8);
    // Asks the platform for typed text (and, where there is one, its on-screen keyboard).
    static void SetTextInputActive(bool active);
    // Feeds one window event (mouse, finger, wheel, text, keys).
    void HandleWindowEvent(const SDL_Event& event);

    // The item a press at `screen` would hit, or null.
    TouchItem* HitTest(Engine::Vector2 screen) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The pointer id of the mouse; touches count from 1.
    static constexpr int MousePointer = 0;
    enum class Kind { Down, Move, Up, Hover, Wheel, Text };
    struct Queued {
        Kind kind;
        int pointerId;
        Engine::Vector2 position;
        float wheel;
        std::string text;
    };

    void Handle(const Queued& input);
    void UpdateHover();

    std::vector<Queued> queue_;
    std::map<int, Engine::Ref<TouchItem>> pressed_; // pointer id -> item it pressed
    Engine::Ref<TouchItem> hovered_;
    Engine::Vector2 mouse_{-1.0f, -1.0f};
    bool mouseSeen_ = false;
    bool usesTouch_ = false;
    std::string typed_;
    int listener_ = 0;
};

} // namespace Brenso::Toolkit
