// UI input dispatch.
#include "platform/toolkit/InputManager.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace Brenso::Toolkit {

BRENSO_REGISTER_COMPONENT(InputManager)

namespace {
InputManager* instance = nullptr;
// A frame that took 2 s moves the UI on by only a third of a second, so animations don't jump to
// their end after a stall.
constexpr float LongestUiStep = 1.0f / 3.0f;

// Climbs the parent chain from the object itself, so an object counts as under itself.
bool IsUnder(const Engine::GameObject& object, const Engine::GameObject& root)
{
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &root) {
            return true;
        }
    }
    return false;
}
} // namespace

InputManager* InputManager::Instance() { return instance; }

void InputManager::Awake()
{
    // A second manager waking later leaves the first in place.
    if (instance == nullptr) {
        instance = this;
    }
    // Only a starting guess: the presses, mouse moves and keys that follow overwrite it.
    usesTouch_ = Engine::Application::Platform() == Engine::PlatformKind::Android;
}

void InputManager::OnEnable()
{
    // The lambda holds a bare `this`, so the listener has to be removed in OnDisable before the
    // manager goes away.
    listener_ =
        Render::RenderSystem::Instance().AddEventListener([this](const SDL_Event& event) { HandleWindowEvent(event); });
}

void InputManager::OnDisable()
{
    Render::RenderSystem::Instance().RemoveEventListener(listener_);
    listener_ = 0;
}

void InputManager::OnDestroy()
{
    // Only the registered manager clears the pointer; destroying a spare one must not unregister
    // the live one.
    if (instance == this) {
        instance = nullptr;
    }
}

float InputManager::DeltaTime() const { return std::min(Engine::Time::UnscaledDeltaTime(), LongestUiStep); }

Render::Camera* InputManager::UICameraFor(const Engine::GameObject& object) const
{
    // Walked from the back so that the camera drawn last is tried first. An object on layer 5
    // matches a mask with bit 32 set.
    const auto& cameras = Render::Camera::OrderedCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if ((static_cast<unsigned>((*it)->cullingMask) & (1u << object.Layer())) != 0) {
            return *it;
        }
    }
    return nullptr;
}

Engine::Vector3 InputManager::ScreenToWorldAt(const Engine::GameObject& object, Engine::Vector2 screen) const
{
    Render::Camera* camera = UICameraFor(object);
    // With no camera showing the object, screen pixels pass through unchanged as world units at z
    // 0.
    if (camera == nullptr) {
        return {screen.x, screen.y, 0.0f};
    }
    // Distance along z from camera to object: an object at z 5 seen from z -10 gives 15.
    const float depth = object.GetTransform().Position().z - camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

TouchItem* InputManager::HitTest(Engine::Vector2 screen) const
{
    TouchItem* best = nullptr;
    float bestDepth = 0.0f;
    float bestZ = 0.0f;
    for (TouchItem* item : TouchItem::All()) {
        if (!item->IsAlive() || !item->IsActiveAndEnabled()) {
            continue;
        }
        Render::Camera* camera = UICameraFor(item->GetGameObject());
        if (camera == nullptr) {
            continue;
        }
        // Converted anew for each item, since items may be shown by different cameras and lie at
        // different depths.
        const Engine::Vector3 world = ScreenToWorldAt(item->GetGameObject(), screen);
        // An empty rectangle is never hit; the edges of any other count as inside.
        const Engine::Rect area = item->WorldHitRect();
        if (area.width <= 0.0f || area.height <= 0.0f || world.x < area.x || world.x > area.XMax() ||
            world.y < area.y || world.y > area.YMax()) {
            continue;
        }
        // The camera drawn last wins; within it, the item nearest the camera.
        const float z = item->GetTransform().Position().z;
        // On equal camera depth and equal z the item found first stays, as both comparisons are
        // strict.
        if (best == nullptr || camera->depth > bestDepth || (camera->depth == bestDepth && z < bestZ)) {
            best = item;
            bestDepth = camera->depth;
            bestZ = z;
        }
    }
    return best;
}

void InputManager::PointerDown(int pointerId, Engine::Vector2 screen)
{
    queue_.push_back({Kind::Down, pointerId, screen, 0.0f, {}});
}
void InputManager::PointerMove(int pointerId, Engine::Vector2 screen)
{
    queue_.push_back({Kind::Move, pointerId, screen, 0.0f, {}});
}
void InputManager::PointerUp(int pointerId, Engine::Vector2 screen)
{
    queue_.push_back({Kind::Up, pointerId, screen, 0.0f, {}});
}
void InputManager::MouseMove(Engine::Vector2 screen)
{
    queue_.push_back({Kind::Hover, MousePointer, screen, 0.0f, {}});
}
void InputManager::Wheel(float delta) { queue_.push_back({Kind::Wheel, MousePointer, {}, delta, {}}); }
void InputManager::TypeText(const std::string& utf8) { queue_.push_back({Kind::Text, MousePointer, {}, 0.0f, utf8}); }

void InputManager::CancelPressesUnder(TouchItem* item)
{
    if (item == nullptr) {
        return;
    }
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        TouchItem* pressed = it->second.Get();
        // Entries whose item is already destroyed are dropped on the way, whatever `item` is.
        if (pressed == nullptr || IsUnder(pressed->GetGameObject(), item->GetGameObject())) {
            if (pressed != nullptr) {
                pressed->CancelPress();
            }
            it = pressed_.erase(it);
        } else {
            ++it;
        }
    }
}

void InputManager::Handle(const Queued& input)
{
    const TouchInfo touch{input.pointerId, input.position};
    switch (input.kind) {
    case Kind::Down: {
        usesTouch_ = input.pointerId != MousePointer;
        TouchItem* item = HitTest(input.position);
        if (item != nullptr) {
            // Recorded before Press runs, so that a press handler calling CancelPressesUnder finds
            // this press.
            pressed_[input.pointerId] = Engine::MakeRef(item);
            item->Press(touch);
        }
        // Raised after the item's own press handling, and also when nothing was hit.
        OnAnyPress.Invoke(item);
        break;
    }
    case Kind::Move:
        // Moves go to the item that took the press, even when the pointer has left it.
        if (auto found = pressed_.find(input.pointerId); found != pressed_.end() && found->second) {
            found->second->MoveTouch(touch);
        }
        break;
    case Kind::Up:
        if (auto found = pressed_.find(input.pointerId); found != pressed_.end()) {
            // The reference is copied because erasing invalidates `found`, and the entry goes
            // first so that release handlers no longer see the pointer as pressing.
            Engine::Ref<TouchItem> item = found->second;
            pressed_.erase(found);
            if (item) {
                // The flag is true only if the topmost item at the release point is still the
                // pressed one.
                item->Release(touch, HitTest(input.position) == item.Get());
            }
        }
        break;
    case Kind::Hover:
        // Only the position is kept here; UpdateHover does one hit test after the whole queue,
        // however many moves came in.
        mouse_ = input.position;
        mouseSeen_ = true;
        usesTouch_ = false;
        break;
    case Kind::Wheel:
        OnScrollWheelChange.Invoke(input.wheel);
        break;
    case Kind::Text:
        typed_ += input.text;
        break;
    }
}

void InputManager::UpdateHover()
{
    // Until the mouse first moves, its position is a placeholder and must not hover anything.
    if (!mouseSeen_) {
        return;
    }
    TouchItem* over = HitTest(mouse_);
    // Hover changes also when an item moves under a resting mouse, as this runs every frame.
    if (over == hovered_.Get()) {
        return;
    }
    if (hovered_) {
        // The old item is left before the new one is entered, so the two are not hovered together.
        hovered_->SetHovered(false);
    }
    hovered_ = Engine::MakeRef(over);
    if (over != nullptr) {
        over->SetHovered(true);
    }
}

void InputManager::Update()
{
    // Cleared before the queue is handled, so the text lasts from this update until the next one.
    typed_.clear();
    // Handlers may queue more input; it waits for the next frame.
    std::vector<Queued> inputs;
    inputs.swap(queue_);
    for (const Queued& input : inputs) {
        Handle(input);
    }
    // Hover is settled after the presses and before OnInputUpdate, whose handlers thus see this
    // frame's text and hover state.
    UpdateHover();
    OnInputUpdate.Invoke();
}

} // namespace Brenso::Toolkit
