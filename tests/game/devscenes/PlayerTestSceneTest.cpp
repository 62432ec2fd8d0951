// The character prototype scene, headless: the prototype lands on the ground and brakes to a stop
// on its own world, a body component it had to make itself is left alone, and its buttons, driven
// through the same entry the immediate-mode buttons call, sign in (or refuse to) and change the
// armature. The interface itself stays closed without a window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/devscenes/PlayerTest.h"
#include "game/model/PieceArmature.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/InstallationKey.h"
#include "platform/engine/Application.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Body.h"
#include "platform/render/ImmediateGui.h"
#include "platform/signin/SignInService.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::DevScenes {
namespace {

using Cloud::TaskStatus;
constexpr float Frame = 1.0f / 60.0f;
constexpr const char* Client = "devscenes-client.local";

class PlayerTestSceneTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Model::PieceArmature::SetBuildWhenHeadless(true);
    }
    void TearDown() override
    {
        Model::PieceArmature::SetBuildWhenHeadless(false);
        RenderFixture::TearDown();
    }

    PlayerTest& OpenScene()
    {
        EXPECT_TRUE(Engine::SceneManager::LoadSceneNow("PlayerTest"));
        Frames(1);
        auto* prototype = Engine::GameObject::Find("Prototype");
        EXPECT_NE(prototype, nullptr);
        return *prototype->GetComponent<PlayerTest>();
    }
    static void Frames(int n) { Engine::Application::RunFrames(n, Frame); }
    // Frames until the condition holds (the dispatcher hands completions over once a frame).
    static bool FramesUntil(const std::function<bool()>& done, int most = 600)
    {
        for (int i = 0; i < most && !done(); ++i) {
            Frames(1);
            if (!done())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log_.begin(), log_.end(), line)); }
    static Physics::Body& BodyOf(PlayerTest& prototype) { return *prototype.physicsBody->body; }
};

TEST_F(PlayerTestSceneTest, ThePrototypeLandsAndBrakesToAStopWithoutAnyInterface)
{
    PlayerTest& prototype = OpenScene();
    EXPECT_FALSE(Render::ImmediateGui::IsOpen());
    ASSERT_TRUE(prototype.physicsBody && prototype.physicsBody->body);
    Physics::Body& body = BodyOf(prototype);
    EXPECT_EQ(body.GetUserData().As<PlayerTest>(), &prototype);
    EXPECT_TRUE(body.IsFixedRotation());

    Frames(90);
    // The ground's top is at y = -2; the circle sits on it with the object at its feet.
    EXPECT_NEAR(prototype.GetTransform().Position().y, -2.0f, 0.05f);
    EXPECT_TRUE(prototype.allowjump);
    EXPECT_FALSE(prototype.left || prototype.right || prototype.up);

    // Nothing drives it: a push sideways is braked away, and it never leaves the ground.
    body.SetLinearVelocity({FixedNumber::FromInt(4), FixedNumber::Zero});
    Frames(6);
    const float slowed = body.LinearVelocity().X.ToFloat();
    EXPECT_LT(slowed, 3.0f);
    EXPECT_GT(slowed, 0.0f);
    Frames(90);
    EXPECT_NEAR(body.LinearVelocity().X.ToFloat(), 0.0f, 0.05f);
    EXPECT_TRUE(prototype.allowjump);
}

TEST_F(PlayerTestSceneTest, ABodyComponentItMadeItselfHasNoBodyAndIsLeftAlone)
{
    Engine::GameObject* object = Engine::GameObject::Create("Bare");
    PlayerTest* prototype = object->AddComponent<PlayerTest>();
    Frames(3);
    ASSERT_TRUE(prototype->physicsBody);
    EXPECT_TRUE(prototype->physicsBody->isInLockstep);
    EXPECT_EQ(prototype->physicsBody->body, nullptr);
    // The buttons that need no body still work.
    prototype->Press("Add Data");
    Frames(1);
    EXPECT_TRUE(prototype->armatureView);
}

TEST_F(PlayerTestSceneTest, LoginSignsInThroughTheCloudOnlyWithAGenuineToken)
{
    const std::vector<unsigned char> key = Cloud::InstallationKey::Load(Engine::Application::PersistentDataPath());
    const std::vector<unsigned char> otherKey(Cloud::InstallationKey::Size, 9);
    struct Case {
        const char* what;
        SignIn::SignInOutcome outcome;
        bool forged;
        TaskStatus status;
    };
    const Case cases[] = {
        {"success", SignIn::SignInOutcome::Success, false, TaskStatus::Succeeded},
        {"cancelled", SignIn::SignInOutcome::Cancelled, false, TaskStatus::Cancelled},
        {"failed", SignIn::SignInOutcome::Failed, false, TaskStatus::Faulted},
        {"forged token", SignIn::SignInOutcome::Success, true, TaskStatus::Faulted},
    };
    PlayerTest& prototype = OpenScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        SignIn::SignInSettings settings;
        settings.displayName = "Ann";
        settings.userId = "u-42";
        settings.outcome = c.outcome;
        settings.delaySeconds = 0.02f;
        prototype.SetSignIn(std::make_unique<SignIn::SignInService>(
                                settings, c.forged ? otherKey : key,
                                [](std::function<void()> work) { Engine::Dispatcher::Post(std::move(work)); }),
                            std::make_unique<Cloud::CloudAuth>(key, SignIn::SignInSettings::StoredWebClientId()));
        ASSERT_TRUE(prototype.Press("Login"));
        ASSERT_TRUE(prototype.PendingSignIn().Valid());
        EXPECT_FALSE(prototype.PendingSignIn().IsCompleted()); // the service answers later
        ASSERT_TRUE(FramesUntil([&] { return prototype.PendingSignIn().IsCompleted(); }));
        EXPECT_EQ(prototype.PendingSignIn().Status(), c.status);
        const bool signedIn = c.status == TaskStatus::Succeeded;
        EXPECT_EQ(prototype.Auth().CurrentUser().has_value(), signedIn);
        EXPECT_EQ(Count("User signed in successfully: Ann (u-42)"), signedIn ? 1 : 0);
        if (signedIn) {
            // Signed in once, the button shows the user instead of signing in again.
            prototype.Press("Login");
            EXPECT_EQ(Count("Older User Information: Ann (u-42)"), 1);
            EXPECT_TRUE(prototype.PendingSignIn().IsSucceeded());
        }
    }
}

TEST_F(PlayerTestSceneTest, TheArmatureButtonsAddRemoveAndTurnTheHead)
{
    PlayerTest& prototype = OpenScene();
    ASSERT_TRUE(prototype.armatureView); // the character art the prototype starts with
    Skeletal::Armature& character = prototype.armatureView->GetArmature();

    prototype.Press("Rotate Bones");
    EXPECT_EQ(Count("Rotate dau"), 1);
    ASSERT_NE(character.GetBone("dau"), nullptr);
    EXPECT_FLOAT_EQ(character.GetBone("dau")->OffsetRotation(), PlayerTest::ROTATED_BONE_RADIANS);
    // Standing turns the prototype's own head bone, so the turn stays.
    Frames(30);
    EXPECT_FLOAT_EQ(character.GetBone("dau")->OffsetRotation(), PlayerTest::ROTATED_BONE_RADIANS);

    prototype.Press("Play Run");
    EXPECT_EQ(character.LastAnimationName(), "Chay");

    prototype.Press("Remove Data");
    EXPECT_EQ(Count("Remove"), 1);
    EXPECT_FALSE(prototype.armatureView);
    Frames(1);
    EXPECT_EQ(prototype.GetGameObject().GetComponentsInChildren<Skeletal::ArmatureComponent>().size(), 0u);
    prototype.Press("Remove Data"); // nothing left to remove
    prototype.Press("Rotate Bones");
    EXPECT_EQ(Count("Remove"), 1);
    EXPECT_EQ(Count("Rotate dau"), 1);

    prototype.Press("Add Data");
    prototype.Press("Add Data"); // one view at a time
    Frames(1);
    ASSERT_TRUE(prototype.armatureView);
    EXPECT_EQ(prototype.armatureView->GetArmature().Name(), "WaterGate");
    EXPECT_EQ(prototype.GetGameObject().GetComponentsInChildren<Skeletal::ArmatureComponent>().size(), 1u);
    // The gate has no head to turn.
    prototype.Press("Rotate Bones");
    EXPECT_EQ(Count("Rotate dau"), 1);
    EXPECT_FALSE(prototype.Press("No Such Button"));
}

TEST_F(PlayerTestSceneTest, ConfigurationReportsTheCloudClientAvailable)
{
    PlayerTest& prototype = OpenScene();
    prototype.Press("Configuration");
    ASSERT_TRUE(FramesUntil([&] { return Count("Available") == 1; }));
    EXPECT_EQ(Count(PlayerTest::CLOUD_APPLICATION_ID), 1);
}

} // namespace
} // namespace Brenso::Game::DevScenes
