// UI item events from scripted presses, releases, moves and the wheel, the toolkit camera, and
// typed text: mouse and touch go through the same calls.
#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/ToggleButton.h"
#include "platform/toolkit/ToggleButtonGroup.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Toolkit {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// Records what an item raised, in order.
struct Recorder {
    std::vector<std::string> events;
    // The handlers capture this, so the recorder must stay at the same address for as long as the
    // item can raise events.
    void Attach(TouchItem* item)
    {
        item->OnDown.Add([this](TouchItem*) { events.push_back("down"); });
        item->OnUp.Add([this](TouchItem*) { events.push_back("up"); });
        item->OnClick.Add([this](TouchItem*) { events.push_back("click"); });
        item->OnHoverOver.Add([this](TouchItem*) { events.push_back("over"); });
        item->OnHoverOut.Add([this](TouchItem*) { events.push_back("out"); });
    }
};

class InputTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        GameObject* cameraObject = GameObject::Create("UICamera");
        // The camera looks along positive z from -10, so of two items the one with the smaller z
        // is nearer to it.
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<ToolkitCamera>(); // 1280 x 720 at 100 pixels a unit
        input_ = GameObject::Create("UIManager")->AddComponent<InputManager>();
    }

    // A one-unit square item centred at (x, y) world, i.e. 100 x 100 pixels around
    // (640 + 100 x, 360 + 100 y) on the screen.
    TouchItem* MakeItem(const std::string& name, float x, float y, Engine::Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name, parent);
        object->GetTransform().SetPosition({x, y, 0});
        auto* item = object->AddComponent<TouchItem>();
        item->hitSize = {1, 1};
        return item;
    }

    // Pointer, wheel and text calls are made before this step, and their effects are checked after
    // it.
    void Frame() { Engine::Application::RunFrames(1, 1.0f / 60); }

    ToolkitCamera* camera_ = nullptr;
    InputManager* input_ = nullptr;
};

TEST_F(InputTest, ToolkitCameraSizesTheViewFromResolutionPixelsPerMetreAndZoom)
{
    // 720 pixels at 100 a unit are 7.2 units, and 1280 are 12.8.
    EXPECT_FLOAT_EQ(camera_->ViewHeight(), 7.2f);
    EXPECT_FLOAT_EQ(camera_->ViewWidth(), 12.8f);
    camera_->SetZoomFactor(1.6f);
    // Zoom divides the view: 7.2 / 1.6 = 4.5 units high, and the orthographic size is half of
    // that, 2.25.
    EXPECT_FLOAT_EQ(camera_->ViewHeight(), 4.5f);
    EXPECT_FLOAT_EQ(camera_->GetCamera().orthographicSize, 2.25f);
    camera_->SetZoomFactor(0.0f); // ignored
    EXPECT_FLOAT_EQ(camera_->ZoomFactor(), 1.6f);
    // The conversion below counts on zoom 1, where 100 pixels are one unit; at 1.6 they would be
    // only 0.625.
    camera_->SetZoomFactor(1.0f);
    // Measured from the screen's centre (640, 360): (740 - 640) / 100 = 1 and (410 - 360) / 100 =
    // 0.5.
    const Engine::Vector3 world = camera_->ScreenToWorldPoint({740, 410, 10});
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 0.5f, 1e-4f);
}

TEST_F(InputTest, PressAndReleaseOverAnItemClickIt)
{
    struct Case {
        const char* name;
        Vector2 down, up;
        std::vector<std::string> events;
    };
    // A click needs both the press and the release on the item. An item that was pressed still
    // gets its "up" when the release is elsewhere, but a release alone raises nothing. The edge
    // case lies 49 pixels from the centre, just inside the half size of 50.
    const Case cases[] = {
        {"tap", {640, 360}, {645, 365}, {"down", "up", "click"}},
        {"released elsewhere", {640, 360}, {900, 360}, {"down", "up"}},
        {"pressed elsewhere", {900, 360}, {640, 360}, {}},
        {"edge of the area", {689, 409}, {689, 409}, {"down", "up", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchItem* item = MakeItem("button", 0, 0);
        Recorder recorder;
        recorder.Attach(item);
        input_->PointerDown(1, c.down);
        Frame();
        input_->PointerUp(1, c.up);
        Frame();
        EXPECT_EQ(recorder.events, c.events);
        // Destroyed before the recorder goes out of scope, and so that the next case has only its
        // own button at this spot.
        Engine::DestroyImmediate(&item->GetGameObject());
    }
}

TEST_F(InputTest, TouchPositionFollowsThePointerAndMessagesReachTheTarget)
{
    GameObject* target = GameObject::Create("target");
    auto* receiver = target->AddComponent<Engine::Component>();
    std::vector<TouchItem*> clicked;
    receiver->RegisterMessage(
        "OnButtonClick", [&](const std::any& argument) { clicked.push_back(std::any_cast<TouchItem*>(argument)); });
    TouchItem* item = MakeItem("button", 0, 0);
    item->sendMessageTarget = Engine::MakeRef(target);
    item->SendMessageOnClickMethodName = "OnButtonClick";
    input_->PointerDown(3, {630, 350});
    // The move names the same pointer id as the press, and the item's touch position follows it to
    // x 650.
    input_->PointerMove(3, {650, 370});
    Frame();
    EXPECT_TRUE(item->IsPressed());
    EXPECT_EQ(item->Touch().pointerId, 3);
    EXPECT_FLOAT_EQ(item->Touch().position.x, 650.0f);
    // The press and the move alone send no message; it comes with the release.
    EXPECT_TRUE(clicked.empty());
    input_->PointerUp(3, {650, 370});
    Frame();
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(clicked, (std::vector<TouchItem*>{item}));
}

TEST_F(InputTest, NearestItemWinsAndAnyPressReportsIt)
{
    TouchItem* back = MakeItem("back", 0, 0);
    TouchItem* front = MakeItem("front", 0, 0);
    // At z -1 this item is 9 units from the camera, while the other, at z 0, is 10 away.
    front->GetTransform().SetPosition({0, 0, -1});
    std::vector<TouchItem*> anyPress;
    input_->OnAnyPress.Add([&](TouchItem* item) { anyPress.push_back(item); });
    input_->PointerDown(0, {640, 360});
    input_->PointerUp(0, {640, 360});
    // This point is over neither item, yet the press is still reported, with null, so OnAnyPress
    // handlers must accept a null item.
    input_->PointerDown(0, {1200, 700});
    input_->PointerUp(0, {1200, 700});
    // Both presses and releases were made before this single frame, and they are still reported
    // separately and in order.
    Frame();
    EXPECT_EQ(anyPress, (std::vector<TouchItem*>{front, nullptr}));
    EXPECT_FALSE(back->IsPressed());
}

TEST_F(InputTest, HoverOverAndOutFollowTheMouse)
{
    TouchItem* item = MakeItem("button", 0, 0);
    Recorder recorder;
    recorder.Attach(item);
    input_->MouseMove({100, 100});
    Frame();
    input_->MouseMove({640, 360});
    Frame();
    // Still within 50 pixels of the item's centre, so this move raises neither a second "over" nor
    // an "out".
    input_->MouseMove({650, 350});
    Frame();
    input_->MouseMove({100, 100});
    Frame();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"over", "out"}));
}

TEST_F(InputTest, CancelledPressesUnderAnItemNeverClick)
{
    TouchItem* area = MakeItem("area", 0, 0);
    // Six units wide around the centre, the area covers columns 340 to 940, so the press at 840
    // falls on both the area and its child.
    area->hitSize = {6, 3};
    TouchItem* child = MakeItem("child", 2, 0, &area->GetTransform());
    // Moved nearer to the camera than the area, so that the child takes the press.
    child->GetTransform().SetPosition({2, 0, -1});
    Recorder recorder;
    recorder.Attach(child);
    input_->PointerDown(0, {840, 360});
    Frame();
    ASSERT_TRUE(child->IsPressed());
    input_->CancelPressesUnder(area);
    input_->PointerUp(0, {840, 360});
    Frame();
    // After the cancel the release raises neither "up" nor "click", so code that pairs "down" with
    // "up" must allow for a missing "up".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down"}));
}

TEST_F(InputTest, InputUpdateWheelAndTypedTextArriveOncePerFrame)
{
    int updates = 0;
    std::vector<float> wheel;
    std::vector<std::string> typed;
    input_->OnInputUpdate.Add([&] {
        ++updates;
        typed.push_back(input_->TypedText());
    });
    input_->OnScrollWheelChange.Add([&](float delta) { wheel.push_back(delta); });
    input_->Wheel(1);
    input_->Wheel(-2);
    input_->TypeText("h\xC3\xA9");
    input_->TypeText("\b");
    Frame();
    Frame();
    // The update event is raised in the second frame too, though no input came in.
    EXPECT_EQ(updates, 2);
    // Two wheel steps in one frame arrive one by one; they are not summed to -1.
    EXPECT_EQ(wheel, (std::vector<float>{1, -2}));
    // Text typed within a frame is joined in order and is gone by the next one. The backspace
    // arrives as a character, so the reader of the text has to apply it.
    EXPECT_EQ(typed, (std::vector<std::string>{"h\xC3\xA9\b", ""}));
}

TEST_F(InputTest, ToggleButtonsFlipOnClickAndGroupsKeepOneOn)
{
    std::vector<ToggleButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand at x -2, 0 and 2, which are screen columns 440, 640 and 840.
        TouchItem* item = MakeItem("tab" + std::to_string(i), -2.0f + 2.0f * i, 0);
        buttons.push_back(item->GetGameObject().AddComponent<ToggleButton>());
    }
    int toggles = 0;
    buttons[0]->OnToggle.Add([&](ToggleButton*) { ++toggles; });
    input_->PointerDown(0, {440, 360});
    input_->PointerUp(0, {440, 360});
    Frame();
    EXPECT_TRUE(buttons[0]->IsOn());
    EXPECT_EQ(toggles, 1);

    GameObject* groupObject = GameObject::Create("tabs");
    auto* group = groupObject->AddComponent<ToggleButtonGroup>();
    // The group stays disabled while its list is filled, and Awake is then called by hand on the
    // complete list.
    group->SetEnabled(false);
    for (ToggleButton* b : buttons)
        group->toggleBtns.push_back(Engine::MakeRef(b));
    group->Awake();
    group->SetEnabled(true);
    // The first tab was on from the click above; Awake turns it off and leaves nothing selected.
    EXPECT_EQ(group->SelectedIndex(), -1);
    EXPECT_FALSE(buttons[0]->IsOn());
    std::vector<int> changes;
    // Added after Awake, so only the changes made from here on are recorded.
    group->OnChange.Add([&](ToggleButtonGroup* g) { changes.push_back(g->SelectedIndex()); });

    input_->PointerDown(0, {840, 360}); // third tab
    input_->PointerUp(0, {840, 360});
    Frame();
    input_->PointerDown(0, {840, 360}); // again: stays on, no change
    input_->PointerUp(0, {840, 360});
    Frame();
    group->SetSelectedIndex(1);
    group->SetSelectedIndex(7); // out of range: none
    // Four actions give three changes: the third tab's index 2, nothing for the repeated click, 1,
    // and -1 for the index out of range.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, -1}));
    EXPECT_FALSE(buttons[1]->IsOn());
    EXPECT_FALSE(buttons[2]->IsOn());
}

TEST_F(InputTest, ToggleStateObjectsShowTheState)
{
    TouchItem* item = MakeItem("sound", 0, 0);
    GameObject* on = GameObject::Create("on", &item->GetTransform());
    GameObject* off = GameObject::Create("off", &item->GetTransform());
    auto* toggle = item->GetGameObject().AddComponent<ToggleButton>();
    toggle->onStateGO = Engine::MakeRef(on);
    toggle->offStateGO = Engine::MakeRef(off);
    toggle->SetIsOn(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // The silent setter swaps the two state objects as well, so the display keeps up with the
    // state.
    toggle->SetIsOnSilently(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

} // namespace
} // namespace Brenso::Toolkit
