// The drawn stand-in video panel.
#include "platform/adsview/VideoPanelView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::AdsView {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Toolkit::Anchor;
using Toolkit::SlicedSprite;
using Toolkit::TextMesh;

// Drawing order inside the panel's camera.
enum Order { DimOrder = 0, PanelOrder = 1, ButtonOrder = 2, TextOrder = 3, LabelOrder = 4 };

// Frame steps are summed in floating point; a count that lands a hair above a whole second
// must not show the second above for one more frame.
constexpr double WholeSecondSlack = 1e-6;

GameObject* MakeChild(const char* name, GameObject& parent, Vector3 localPosition)
{
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    // The panel's camera draws a single layer, so a child left on another layer would not appear.
    // The root's layer must therefore be set before Build runs.
    child->SetLayer(parent.Layer());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

SlicedSprite* AddBox(GameObject& object, const VideoPanelStyle& style, const std::string& sprite, Vector2 pixels,
                     float borderPixels, int order)
{
    auto* box = object.AddComponent<SlicedSprite>();
    box->collectionKey = style.collection;
    box->spriteName = sprite;
    // Sizes here are in pixels while positions and hit sizes are in units: at 100 pixels a unit,
    // the 720 x 440 panel covers 7.2 x 4.4 units.
    box->SetDimensions(pixels);
    box->borderPixels = {borderPixels, borderPixels, borderPixels, borderPixels};
    box->SetSortingOrder(order);
    return box;
}

TextMesh* AddText(GameObject& object, const VideoPanelStyle& style, const std::string& text, float scale, int order)
{
    auto* mesh = object.AddComponent<TextMesh>();
    mesh->fontName = style.font;
    mesh->SetText(text);
    mesh->SetAnchor(Anchor::MiddleCenter);
    mesh->SetScale({scale, scale, 1.0f});
    mesh->SetSortingOrder(order);
    return mesh;
}

} // namespace

VideoPanelView* VideoPanelView::Create(const VideoPanelStyle& style, int seconds)
{
    GameObject* root = GameObject::Create("VideoPanel");
    root->SetLayer(style.layer);
    root->GetTransform().SetPosition(style.position);
    // Built inactive so sprites and text load their collection and font by name when the whole
    // panel wakes, as they do from a scene file.
    root->SetActive(false);
    auto* view = root->AddComponent<VideoPanelView>();
    view->Build(style);
    // Follows Build because it writes to the countdown text and the close button made there.
    // Running before activation, it has the right number and a hidden button in place when the
    // panel wakes.
    view->Restart(seconds);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->SetActive(true);
    return view;
}

void VideoPanelView::Build(const VideoPanelStyle& style)
{
    GameObject& root = GetGameObject();

    GameObject* cameraObject = MakeChild("VideoCamera", root, {0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Render::Camera>();
    camera->depth = style.cameraDepth;
    // One bit per layer: layer 30 gives 1 shifted left by 30, so no other layer is drawn. The
    // shift is unsigned so that layer 31 would not overflow a signed int.
    camera->cullingMask = static_cast<int>(1u << style.layer);
    // Clearing depth alone keeps the picture of the earlier cameras, which the translucent dim
    // then darkens.
    camera->clearFlags = Render::CameraClearFlags::Depth;
    cameraObject->AddComponent<Toolkit::ToolkitCamera>(); // 1280 x 720 at 100 pixels a unit
    camera_ = Engine::MakeRef(camera);

    // Wider and taller than any screen shape, and touchable all over: presses never reach
    // what lies underneath.
    GameObject* dim = MakeChild("Dim", root, {0.0f, 0.0f, 2.0f});
    AddBox(*dim, style, style.dimSprite, {6000.0f, 3000.0f}, 0.0f, DimOrder)->SetColor(style.dimColor);
    // Matches the sprite: 6000 x 3000 pixels are 60 x 30 units. Change both together, or part of
    // the dim would let presses through.
    dim->AddComponent<Toolkit::TouchItem>()->hitSize = {60.0f, 30.0f};

    GameObject* panel = MakeChild("Panel", root, {0.0f, 0.0f, 1.0f});
    AddBox(*panel, style, style.panelSprite, {720.0f, 440.0f}, 24.0f, PanelOrder)->SetColor(style.panelColor);

    title_ =
        Engine::MakeRef(AddText(*MakeChild("Title", root, {0.0f, 1.45f, 0.0f}), style, style.title, 0.9f, TextOrder));
    // Left empty because Restart fills in the number through Refresh.
    countdown_ =
        Engine::MakeRef(AddText(*MakeChild("Countdown", root, {0.0f, 0.25f, 0.0f}), style, "", 3.0f, TextOrder));

    GameObject* button = MakeChild("CloseButton", root, {0.0f, -1.35f, -0.5f});
    AddBox(*button, style, style.buttonSprite, {220.0f, 70.0f}, 24.0f, ButtonOrder);
    auto* item = button->AddComponent<Toolkit::TouchItem>();
    item->hitSize = {2.2f, 0.7f};
    // Capturing this is sound because the button is a child of this component's own object and is
    // destroyed with it.
    item->OnClick.Add([this](Toolkit::TouchItem*) { Dismiss(); });
    // A child of the button rather than of the root, so hiding the button hides its label too.
    AddText(*MakeChild("CloseLabel", *button, {0.0f, 0.0f, -0.1f}), style, style.closeLabel, 0.8f, LabelOrder);
    closeButton_ = Engine::MakeRef(item);
}

void VideoPanelView::Restart(int seconds)
{
    // Zero or a negative length ends the countdown at once: Refresh then shows 0 and reveals the
    // close button.
    remaining_ = std::max(0, seconds);
    skipStep_ = true;
    ended_ = false;
    Refresh();
}

void VideoPanelView::LimitTo(int secondsLeft)
{
    // Takes the smaller value, so a late message cannot add time: with 3.4 left a limit of 3 gives
    // 3.0, while with 2.6 left it changes nothing.
    remaining_ = std::min(remaining_, static_cast<double>(std::max(0, secondsLeft)));
    Refresh();
}

void VideoPanelView::Finish()
{
    remaining_ = 0.0;
    Refresh();
}

void VideoPanelView::Dismiss()
{
    // The second test makes a repeated press within the same frame harmless, as the object exists
    // until the frame ends.
    if (!ended_ || dismissed_)
        return;
    // Lets ToolkitVideoPanel tell a closing view from a usable one when the next video opens.
    dismissed_ = true;
    Engine::Destroy(&GetGameObject());
}

int VideoPanelView::SecondsShown() const
{
    // Rounds up, so a started second still counts: 4.2 shows 5 and 0.3 shows 1. With the slack,
    // 4.0000005 shows 4 instead of 5. The lower bound covers a last frame step that carries the
    // count below zero.
    return std::max(0, static_cast<int>(std::ceil(remaining_ - WholeSecondSlack)));
}

void VideoPanelView::Update()
{
    // Stops counting once ended; Restart clears the flag and sets it going again.
    if (ended_)
        return;
    if (skipStep_) {
        skipStep_ = false;
        return;
    }
    remaining_ -= Engine::Time::UnscaledDeltaTime();
    Refresh();
}

void VideoPanelView::Refresh()
{
    const int shown = SecondsShown();
    // Derived from the number shown rather than the raw time, so the close button appears in the
    // same step as the 0. Limiting and finishing only lower the count, so Restart is the one way
    // back to a running countdown.
    ended_ = shown == 0;
    if (TextMesh* text = countdown_.Get())
        text->SetText(std::to_string(shown));
    // Toggles the button's whole object, which takes away its sprite, label and touch area
    // together.
    if (Toolkit::TouchItem* item = closeButton_.Get())
        item->GetGameObject().SetActive(ended_);
}

} // namespace Brenso::AdsView
