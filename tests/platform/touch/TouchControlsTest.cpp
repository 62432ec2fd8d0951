// The on-screen controls: global and per-control switching, neutral readings while off, the
// keyboard standing in for touch, and the toggle's change event.
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/toolkit/TouchItem.h"
#include "platform/touch/TouchControls.h"

#include <gtest/gtest.h>

#include <set>

using namespace Brenso;
using namespace Brenso::Touch;
using Engine::GameObject;

namespace {

// Operates on-screen controls by direct touch calls, through a fake keyboard and through toolkit
// touch items, then reads them back, largely by name through the shared TouchControls registry.
// The fixture creates a pad, a button and a toggle and hands the registry its key set. Direct
// touch calls can be read back at once, while a changed key set is followed by Poll or a frame
// before anything is checked. A control responds only while both the global switch and its own
// switch are on.
struct FakeKeys : KeySource {
    std::set<Key> down;
    bool IsDown(Key key) const override { return down.count(key) > 0; }
};

// The engine must be initialised before the controls are created. The registry is given a pointer
// to the keys member, which outlives TearDown because the fixture's members are destroyed after
// it.
struct ControlsFixture : ::testing::Test {
    void SetUp() override
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        Engine::Application::Init(options);
        pad = GameObject::Create("DPad")->AddComponent<DirectionPad>();
        jump = GameObject::Create("jumpButton")->AddComponent<TouchButton>();
        toggle = GameObject::Create("switchButton")->AddComponent<TouchToggle>();
        controls().SetKeySource(&keys);
    }
    void TearDown() override { Engine::Application::Shutdown(); }
    static TouchControls& controls() { return TouchControls::Main(); }
    float Axis() { return controls().GetAxis("DPad", DirectionPad::HorizontalAxis); }
    // Reading by name rather than through the jump pointer keeps this usable after that button is
    // destroyed, and lets it see a new button of the same name.
    bool Held() { return controls().IsHeld("jumpButton"); }

    FakeKeys keys;
    DirectionPad* pad = nullptr;
    TouchButton* jump = nullptr;
    TouchToggle* toggle = nullptr;
};

TEST_F(ControlsFixture, ControlsAreFoundByName)
{
    EXPECT_EQ(controls().Get<DirectionPad>("DPad"), pad);
    EXPECT_EQ(controls().Get<TouchButton>("jumpButton"), jump);
    EXPECT_EQ(controls().Get<TouchToggle>("switchButton"), toggle);
    // The name exists but belongs to a pad, so asking for a button gives null rather than a
    // wrongly typed pointer.
    EXPECT_EQ(controls().Get<TouchButton>("DPad"), nullptr);
    EXPECT_EQ(controls().GetAxis("nothing", "Horizontal"), 0.0f);
    EXPECT_FALSE(controls().IsHeld("nothing"));
    pad->SetTouchAxis(0.5f);
    // The pad answers only for its horizontal axis. Another axis name reads 0 even while the pad
    // is pushed.
    EXPECT_EQ(pad->GetAxis("Vertical"), 0.0f);
}

// A sequence of switch operations and what each control then reads while pressed.
TEST_F(ControlsFixture, GlobalAndPerControlSwitchesCombine)
{
    enum Op { AllOn, AllOff, PadOff, PadOn, JumpOff, JumpOn };
    struct Case {
        std::vector<Op> ops;
        bool padWorks;
        bool jumpWorks;
    };
    // A control works when the global switch and its own switch are both on, and neither
    // overwrites the other. In PadOff, AllOff, AllOn the global switch ends on but the pad's is
    // still off, so only the button works.
    const Case cases[] = {
        {{}, true, true},
        {{AllOff}, false, false},
        {{AllOff, AllOn}, true, true},
        {{PadOff}, false, true},
        {{PadOff, AllOn}, false, true}, // a later global on does not undo it
        {{PadOff, AllOff, AllOn}, false, true},
        {{AllOff, PadOn}, false, false}, // nor does a per-control on beat global off
        {{AllOff, PadOff, AllOn, PadOn}, true, true},
        {{JumpOff, PadOff, PadOn}, true, false},
        {{JumpOff, JumpOn, AllOff, AllOn}, true, true},
    };
    for (const Case& c : cases) {
        // The controls live on from case to case, so both kinds of switch are reset. EnableAll
        // alone would leave a control that an earlier case had switched off by name.
        controls().EnableAll();
        controls().Enable("DPad");
        controls().Enable("jumpButton");
        for (Op op : c.ops) {
            switch (op) {
            case AllOn:
                controls().EnableAll();
                break;
            case AllOff:
                controls().DisableAll();
                break;
            case PadOff:
                controls().Disable("DPad");
                break;
            case PadOn:
                controls().Enable("DPad");
                break;
            case JumpOff:
                controls().Disable("jumpButton");
                break;
            case JumpOn:
                controls().Enable("jumpButton");
                break;
            }
        }
        // Input is applied after the switch operations, because switching off drops whatever was
        // held before.
        pad->SetTouchAxis(-0.6f);
        jump->SetPressed(true);
        EXPECT_FLOAT_EQ(Axis(), c.padWorks ? -0.6f : 0.0f) << c.ops.size();
        EXPECT_EQ(Held(), c.jumpWorks) << c.ops.size();
        // Neutral input at the end keeps this case's touch from leaking into the next one.
        pad->SetTouchAxis(0);
        jump->SetPressed(false);
    }
}

TEST_F(ControlsFixture, SwitchingOffReleasesWhatIsHeld)
{
    pad->SetTouchAxis(1.0f);
    jump->SetPressed(true);
    controls().DisableAll();
    controls().EnableAll();
    EXPECT_EQ(Axis(), 0.0f); // does not come back pressed
    EXPECT_FALSE(Held());
    // The same rule holds for a single control's switch: off and on again needs a fresh press.
    jump->SetPressed(true);
    controls().Disable("jumpButton");
    controls().Enable("jumpButton");
    EXPECT_FALSE(Held());
}

TEST_F(ControlsFixture, TheKeyboardDrivesTheSameControls)
{
    struct Case {
        std::set<Key> down;
        float axis;
        bool held;
    };
    // Opposite directions cancel to 0. Up, W and Space all stand for the jump button, and the axis
    // and the button are read independently, as Space with D shows.
    const Case cases[] = {
        {{}, 0, false},           {{Key::Left}, -1, false}, {{Key::A}, -1, false},
        {{Key::Right}, 1, false}, {{Key::D}, 1, false},     {{Key::Left, Key::Right}, 0, false},
        {{Key::Up}, 0, true},     {{Key::W}, 0, true},      {{Key::Space, Key::D}, 1, true},
    };
    for (const Case& c : cases) {
        keys.down = c.down;
        // Running a frame polls the keys, with no explicit Poll call here.
        Engine::Application::RunFrames(1, 1.0f / 60);
        EXPECT_FLOAT_EQ(Axis(), c.axis);
        EXPECT_EQ(Held(), c.held);
    }
    keys.down = {Key::D};
    // D alone would read 1, so the -0.25 can only come from the touch.
    pad->SetTouchAxis(-0.25f); // a touch wins over the keyboard
    controls().Poll();
    EXPECT_FLOAT_EQ(Axis(), -0.25f);
    controls().DisableAll();
    // D is still down and the touch was never lifted, yet polling while switched off brings
    // neither back.
    controls().Poll();
    EXPECT_EQ(Axis(), 0.0f);
}

TEST_F(ControlsFixture, TheToggleReportsChangesToItsHandlers)
{
    std::vector<bool> seen;
    // The token identifies this handler for its later removal.
    int token = toggle->AddChangeHandler([&](TouchToggle& t) { seen.push_back(t.IsOn()); });
    EXPECT_TRUE(toggle->IsOn());
    // The toggle starts on, so the tap records false and the Tab press below records true.
    toggle->Tap();
    toggle->SetOn(false); // no change, no event
    keys.down = {Key::Tab};
    controls().Poll();
    controls().Poll(); // held Tab flips once
    // The release has to be polled too, otherwise the next Tab would count as the same press.
    keys.down = {};
    controls().Poll();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    controls().Disable("switchButton");
    toggle->Tap();
    keys.down = {Key::Tab};
    // Polling goes on tracking Tab while the toggle is off. That is why switching it on with the
    // key still down is not taken for a new press.
    controls().Poll();
    EXPECT_EQ(seen.size(), 2u);  // no input while off
    EXPECT_TRUE(toggle->IsOn()); // and it keeps its state
    controls().Enable("switchButton");
    controls().Poll(); // Tab still held from before: no flip
    EXPECT_EQ(seen.size(), 2u);

    toggle->RemoveChangeHandler(token);
    // Removing the handler stops the report, not the change: the tap still turns the toggle off.
    toggle->Tap();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ControlsFixture, ADestroyedControlLeavesTheRegistry)
{
    // After this the jump pointer dangles, so the rest of the test goes by name or through the new
    // button.
    Engine::DestroyImmediate(&jump->GetGameObject());
    EXPECT_EQ(controls().Find("jumpButton"), nullptr);
    EXPECT_FALSE(Held());
    controls().Disable("jumpButton"); // unknown now: ignored
    auto* again = GameObject::Create("jumpButton")->AddComponent<TouchButton>();
    again->SetPressed(true);
    EXPECT_TRUE(Held()); // a new control starts switched on
}

} // namespace

namespace {

TEST_F(ControlsFixture, ToolkitTouchItemsDriveTheirControls)
{
    auto* buttonObject = GameObject::Create("touchJump");
    auto* item = buttonObject->AddComponent<Toolkit::TouchItem>();
    auto* button = buttonObject->AddComponent<TouchButton>();
    item->Press({1, {5, 5}});
    EXPECT_TRUE(button->IsHeld());
    // The item is still pressed at this point, but the button lets go and stays released through
    // the switch back on.
    controls().DisableAll();
    EXPECT_FALSE(button->IsHeld());
    controls().EnableAll();
    item->Release({1, {5, 5}}, true);
    EXPECT_FALSE(button->IsHeld());

    auto* toggleObject = GameObject::Create("touchToggle");
    auto* toggleItem = toggleObject->AddComponent<Toolkit::TouchItem>();
    auto* touchToggle = toggleObject->AddComponent<TouchToggle>();
    // Invoking the click event directly flips the toggle from on to off without a camera or input
    // manager. The second click, made while the control is disabled, must leave it off.
    toggleItem->OnClick.Invoke(toggleItem);
    EXPECT_FALSE(touchToggle->IsOn());
    controls().Disable("touchToggle");
    toggleItem->OnClick.Invoke(toggleItem);
    EXPECT_FALSE(touchToggle->IsOn());
}

} // namespace
