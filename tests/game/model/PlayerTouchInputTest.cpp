// Without a scripted source a character's keys come from this device's touch controls, found by
// name: the keys follow whichever pad and button the names give now, across the controls of one
// level leaving and the next level's arriving.
#include <gtest/gtest.h>

#include <functional>

#include "game/model/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepInput.h"
#include "platform/touch/TouchControls.h"

using namespace Brenso;
using namespace Brenso::Game::Model;
using Engine::GameObject;

namespace {

// Drives one Player through OnLockstepInput and reads back the keys it recorded, while a table of
// steps turns, destroys, replaces and duplicates the touch controls. The fixture starts a headless
// engine for each test and leaves the player without a scripted source. Controls carries the
// current pad and button from step to step. The steps run in order on one world, each starting
// from what the earlier ones left, so they can't be reordered or run alone.
struct Controls {
    Touch::DirectionPad* pad;
    Touch::TouchButton* jump;
};

Controls MakeControls()
{
    // The object names are the only link to the player; nothing here hands it the pad or the
    // button.
    return {GameObject::Create("DPad")->AddComponent<Touch::DirectionPad>(),
            GameObject::Create("jumpButton")->AddComponent<Touch::TouchButton>()};
}

struct PlayerTouchInput : ::testing::Test {
    void SetUp() override
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        Engine::Application::Init(options);
        // The source is set on the class, not on one player, so it is cleared before the player is
        // made.
        Player::SetControlSource(nullptr);
        player = GameObject::Create("Fire")->AddComponent<Player>();
    }
    void TearDown() override { Engine::Application::Shutdown(); }
    // The keys the character records for the coming tick.
    Lockstep::InputFrame Recorded()
    {
        // The frame starts empty on each call, so a key that reads as held was recorded by this
        // call.
        Lockstep::InputFrame frame;
        Lockstep::LockstepInput::Scope scope(&frame, nullptr);
        player->OnLockstepInput();
        return frame;
    }
    Player* player = nullptr;
};

} // namespace

TEST_F(PlayerTouchInput, KeysFollowTheControlsTheNamesGiveNow)
{
    Controls first = MakeControls();
    first.pad->SetTouchAxis(1.0f);
    first.jump->SetPressed(true);
    // Recording once here lets the player use the first pair before the steps below take it away.
    const Lockstep::InputFrame held = Recorded();
    EXPECT_TRUE(held.Get(Player::INPUT_KEY_RIGHT));
    EXPECT_TRUE(held.Get(Player::INPUT_KEY_JUMP));

    const struct {
        const char* what;
        std::function<void(Controls&)> change;
        bool right, left, jump;
    } cases[] = {
        {"the pad turned the other way", [](Controls& c) { c.pad->SetTouchAxis(-1.0f); }, false, true, true},
        {"the controls gone",
         [](Controls& c) {
             // Destroyed at once, because no frame runs before the next recording.
             Engine::DestroyImmediate(&c.pad->GetGameObject());
             Engine::DestroyImmediate(&c.jump->GetGameObject());
         },
         false, false, false},
        {"the next level's controls, pressed",
         [](Controls& c) {
             // Written back through the reference, so the next step acts on the new pair and not
             // on the destroyed one.
             c = MakeControls();
             c.pad->SetTouchAxis(1.0f);
             c.jump->SetPressed(true);
         },
         true, false, true},
        {"the next level's pad let go", [](Controls& c) { c.pad->SetTouchAxis(0.0f); }, false, false, true},
        {"a second pad of the same name, pressed, behind the first",
         [](Controls&) { GameObject::Create("DPad")->AddComponent<Touch::DirectionPad>()->SetTouchAxis(1.0f); }, false,
         false, true},
    };
    Controls current = first;
    for (const auto& c : cases) {
        c.change(current);
        const Lockstep::InputFrame keys = Recorded();
        EXPECT_EQ(keys.Get(Player::INPUT_KEY_RIGHT), c.right) << c.what;
        EXPECT_EQ(keys.Get(Player::INPUT_KEY_LEFT), c.left) << c.what;
        EXPECT_EQ(keys.Get(Player::INPUT_KEY_JUMP), c.jump) << c.what;
    }
}
