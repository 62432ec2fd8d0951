// Touch items.
#include "platform/toolkit/TouchItem.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/Drawable.h"
#include "platform/toolkit/BaseSprite.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Toolkit {

// Turns presses, releases and hovering on an object into events and messages to an optional
// target. Each item lists itself in a shared registry for its whole lifetime, which All exposes,
// and WorldHitRect gives the area it covers. A click needs a Press followed by a Release over the
// item; disabling the item in between cancels it.
BRENSO_REGISTER_COMPONENT(TouchItem)

namespace {
std::vector<TouchItem*>& Registry()
{
    // Created on first use, so it exists before the first item registers, whatever the order of
    // static initialisation. The pointers are not owned.
    static std::vector<TouchItem*> all;
    return all;
}
} // namespace

TouchItem::TouchItem() { Registry().push_back(this); }

TouchItem::~TouchItem()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Disabled items are listed too. Creating or destroying an item changes this vector, so neither
// may happen while a caller iterates over it.
const std::vector<TouchItem*>& TouchItem::All() { return Registry(); }

void TouchItem::Describe(Engine::FieldSet<TouchItem>& f)
{
    f.Field("hitSize", &TouchItem::hitSize)
        .Field("isHoverEnabled", &TouchItem::isHoverEnabled)
        .Field("sendMessageTarget", &TouchItem::sendMessageTarget)
        .Field("SendMessageOnDownMethodName", &TouchItem::SendMessageOnDownMethodName)
        .Field("SendMessageOnUpMethodName", &TouchItem::SendMessageOnUpMethodName)
        .Field("SendMessageOnClickMethodName", &TouchItem::SendMessageOnClickMethodName)
        .Field("SendMessageOnHoverOverMethodName", &TouchItem::SendMessageOnHoverOverMethodName)
        .Field("SendMessageOnHoverOutMethodName", &TouchItem::SendMessageOnHoverOutMethodName);
}

Engine::Rect TouchItem::WorldHitRect() const
{
    const Engine::Transform& transform = GetTransform();
    // An explicit size needs both sides positive and is centred on the object: 2 by 1 starts at
    // (-1, -0.5). Otherwise the sprite's bounds are used, then the text's.
    if (hitSize.x > 0.0f && hitSize.y > 0.0f) {
        return Render::TransformBounds(transform.LocalToWorldMatrix(),
                                       {-hitSize.x * 0.5f, -hitSize.y * 0.5f, hitSize.x, hitSize.y});
    }
    if (const BaseSprite* sprite = GetGameObject().GetComponent<BaseSprite>()) {
        return sprite->WorldBounds();
    }
    if (TextMesh* text = GetGameObject().GetComponent<TextMesh>()) {
        return text->WorldBounds();
    }
    // Without a size, sprite or text the area is empty.
    return {};
}

void TouchItem::Press(const TouchInfo& touch)
{
    // State is stored before the callbacks, so handlers already see the new touch.
    pressed_ = true;
    touch_ = touch;
    OnDown.Invoke(this);
    Send(SendMessageOnDownMethodName);
}

void TouchItem::Release(const TouchInfo& touch, bool over)
{
    // A release without a press is ignored, including one that arrives after the item was
    // disabled.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    touch_ = touch;
    OnUp.Invoke(this);
    Send(SendMessageOnUpMethodName);
    // The up event comes before the click, and a release away from the item gives only the former.
    if (over) {
        OnClick.Invoke(this);
        Send(SendMessageOnClickMethodName);
    }
}

void TouchItem::SetHovered(bool hovered)
{
    // The flag blocks only entering, so an item that is hovered when hovering is switched off can
    // still report the way out.
    if (hovered == hovered_ || (hovered && !isHoverEnabled)) {
        return;
    }
    hovered_ = hovered;
    if (hovered) {
        OnHoverOver.Invoke(this);
        Send(SendMessageOnHoverOverMethodName);
    } else {
        OnHoverOut.Invoke(this);
        Send(SendMessageOnHoverOutMethodName);
    }
}

void TouchItem::OnDisable()
{
    // Resets without raising up or hover-out events.
    pressed_ = false;
    hovered_ = false;
}

void TouchItem::Send(const std::string& method)
{
    // An empty method name switches off that one message; the events are raised regardless.
    if (!method.empty() && sendMessageTarget) {
        sendMessageTarget->SendMessage(method, this);
    }
}

} // namespace Brenso::Toolkit
