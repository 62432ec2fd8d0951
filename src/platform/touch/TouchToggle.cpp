// TouchToggle: state, taps, Tab and the change event.
#include "platform/touch/TouchToggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/toolkit/BaseSprite.h"
#include "platform/toolkit/TouchItem.h"

#include <algorithm>

namespace Brenso::Touch {

// Keeps an on/off state that taps, the Tab key and code can change, and passes each change to the
// sprite and the handlers. Clicks on the touch item and fresh Tab presses go through Tap, which
// checks Accepts and calls SetOn. The click subscription lives from OnEnable to OnDisable.
BRENSO_REGISTER_COMPONENT(TouchToggle)

void TouchToggle::Describe(Engine::FieldSet<TouchToggle>& f)
{
    f.Field("isOn", &TouchToggle::on_)
        .Field("spriteOn", &TouchToggle::spriteOn)
        .Field("spriteOff", &TouchToggle::spriteOff);
}

void TouchToggle::SetOn(bool on)
{
    // Setting the same state again neither redraws nor runs the handlers.
    if (on_ == on)
        return;
    on_ = on;
    ShowState();
    // Handlers may add or remove handlers; run those present now that are still registered.
    std::vector<int> tokens;
    for (auto& h : handlers_)
        tokens.push_back(h.token);
    for (int token : tokens) {
        // Looked up again by token each time, since an earlier handler may have changed the vector
        // and made iterators and references stale.
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.token == token; });
        if (it == handlers_.end())
            continue;
        // Called through a copy, so a handler that removes itself does not destroy the function
        // while it runs.
        ChangeHandler handler = it->handler;
        handler(*this);
    }
}

void TouchToggle::Tap()
{
    if (Accepts())
        SetOn(!on_);
}

int TouchToggle::AddChangeHandler(ChangeHandler handler)
{
    handlers_.push_back({nextToken_, std::move(handler)});
    return nextToken_++;
}

void TouchToggle::RemoveChangeHandler(int token)
{
    std::erase_if(handlers_, [&](auto& h) { return h.token == token; });
}

void TouchToggle::ShowState()
{
    const std::string& name = on_ ? spriteOn : spriteOff;
    // Without a sprite name for this state, the object keeps the sprite it has.
    if (name.empty())
        return;
    if (Toolkit::BaseSprite* sprite = GetGameObject().GetComponent<Toolkit::BaseSprite>())
        sprite->SetSprite(name);
}

void TouchToggle::OnEnable()
{
    ShowState();
    // A token of 0 means not subscribed, so a repeated call does not add a second subscription
    // that would flip the state twice per click.
    if (Toolkit::TouchItem* item = Item(); item && clickToken_ == 0)
        clickToken_ = item->OnClick.Add([this](Toolkit::TouchItem*) { Tap(); });
}

void TouchToggle::OnDisable()
{
    if (Toolkit::TouchItem* item = Item(); item && clickToken_ != 0)
        item->OnClick.Remove(clickToken_);
    clickToken_ = 0;
}

void TouchToggle::ReadKeys(const KeySource* keys)
{
    // Only the change from up to down taps, so holding Tab flips once. The key is recorded even
    // while the control takes no input, so one pressed then and still held does not flip it later.
    bool down = keys && keys->IsDown(Key::Tab);
    if (down && !tabWasDown_)
        Tap();
    tabWasDown_ = down;
}

} // namespace Brenso::Touch
