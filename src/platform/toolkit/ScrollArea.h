// A plain scroll area: content under a container that slides along one axis inside a visible
// window, dragged through a background item, scrolled by the wheel while hovered, and kept in
// step with an optional scroll bar. The value runs from 0 (start of content) to 1 (its end).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/ScrollBar.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Toolkit {

enum class ScrollAxis { XAxis = 0, YAxis = 1 };

class ScrollArea : public Engine::Component {
public:
    float contentLength = 1.0f;
    float visibleAreaLength = 1.0f;
    Engine::Ref<Engine::GameObject> contentContainer;
    Engine::Ref<ScrollBar> scrollBar;
    Engine::Ref<TouchItem> backgroundUIItem;
    ScrollAxis scrollAxes = ScrollAxis::YAxis;
    bool allowSwipeScrolling = true;
    bool allowScrollWheel = true;

    static void Describe(Engine::FieldSet<ScrollArea>& f);

    Event<ScrollArea*> OnScroll;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetLengths(float content, float visible);

    void OnEnable() override;
    void OnDisable() override;

private:
    float Range() const { return contentLength - visibleAreaLength; }
    float AxisOf(Engine::Vector3 v) const { return scrollAxes == ScrollAxis::XAxis ? v.x : v.y; }
    void PlaceContent();
    void Drag();

    float value_ = 0.0f;
    bool pressed_ = false;
    bool hovered_ = false;
    float pressAxis_ = 0.0f;
    float pressValue_ = 0.0f;
    int handlers_[6] = {};
    int wheelHandler_ = 0;
};

} // namespace Brenso::Toolkit
