// A scroll bar: a value from 0 to 1 shown by a thumb placed between two local positions, moved by
// dragging the bar's item or by fixed steps (buttons, the mouse wheel).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Toolkit {

class ScrollBar : public Engine::Component {
public:
    Engine::Ref<TouchItem> barUIItem; // dragging on it sets the value
    Engine::Ref<Engine::GameObject> thumbTransform;
    Engine::Vector3 thumbStart; // local position of the thumb at value 0
    Engine::Vector3 thumbEnd;   // at value 1
    float buttonUpDownScrollDistance = 0.1f;

    static void Describe(Engine::FieldSet<ScrollBar>& f);

    Event<ScrollBar*> OnScroll;

    float Value() const { return value_; }
    // Clamped to 0..1; raises OnScroll when it changed.
    void SetValue(float value);
    void SetValueNoCallback(float value);
    void ScrollUpFixed() { SetValue(value_ - buttonUpDownScrollDistance); }
    void ScrollDownFixed() { SetValue(value_ + buttonUpDownScrollDistance); }
    // -1 scrolls back one step, +1 forward.
    void ScrollUpOrDown(int direction);

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceThumb();
    void FollowTouch();

    float value_ = 0.0f;
    int downHandler_ = 0;
    int upHandler_ = 0;
    int inputHandler_ = 0;
    bool dragging_ = false;
};

} // namespace Brenso::Toolkit
