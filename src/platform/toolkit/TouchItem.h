// A touchable UI item: mouse and touch presses on its area raise press, release, click and hover
// events and messages to a target object. Its area is `hitSize` around the object (when set) or
// the bounds of the object's sprite or text.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Event.h"

namespace Brenso::Toolkit {

struct TouchInfo {
    int pointerId = -1;
    Engine::Vector2 position; // screen pixels, origin bottom-left
};

class TouchItem : public Engine::Component {
public:
    TouchItem();
    ~TouchItem() override;

    Engine::Vector2 hitSize; // world units; zero: the sprite's or text's bounds
    bool isHoverEnabled = true;
    Engine::Ref<Engine::GameObject> sendMessageTarget;
    std::string SendMessageOnDownMethodName;
    std::string SendMessageOnUpMethodName;
    std::string SendMessageOnClickMethodName;
    std::string SendMessageOnHoverOverMethodName;
    std::string SendMessageOnHoverOutMethodName;

    static void Describe(Engine::FieldSet<TouchItem>& f);

    Event<TouchItem*> OnDown;
    Event<TouchItem*> OnUp;
    Event<TouchItem*> OnClick;
    Event<TouchItem*> OnHoverOver;
    Event<TouchItem*> OnHoverOut;

    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    // The touch that pressed the item (its latest position), or the last one.
    const TouchInfo& Touch() const { return touch_; }

    // The item's area in world space, or empty when it has none.
    Engine::Rect WorldHitRect() const;

    static const std::vector<TouchItem*>& All();

    // Called by the input manager.
    void Press(const TouchInfo& touch);
    void MoveTouch(const TouchInfo& touch) { touch_ = touch; }
    void Release(const TouchInfo& touch, bool over);
    void CancelPress() { pressed_ = false; }
    void SetHovered(bool hovered);

    void OnDisable() override;

private:
    void Send(const std::string& method);

    bool pressed_ = false;
    bool hovered_ = false;
    TouchInfo touch_;
};

} // namespace Brenso::Toolkit
