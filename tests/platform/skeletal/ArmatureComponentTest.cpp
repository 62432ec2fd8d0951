// Armatures on scene objects: the bone objects follow the pose, flips and slot visibility reach
// the scene, the clock steps only active armatures and the frame loop drives it.
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/skeletal/SkeletalClock.h"
#include "platform/skeletal/SkeletalFactory.h"
#include "platform/skeletal/SlotSpriteAttacher.h"

#include <gtest/gtest.h>

#include <map>

using namespace Brenso;
using namespace Brenso::Skeletal;
using Engine::GameObject;

namespace {

// Builds a real armature component in a headless application and checks what reaches the scene
// objects. The attacher defined here stands in for sprite rendering and stores what it is told
// under the slot object's name. The fixture installs it before the component is built, because the
// sprites are attached during the build. Tests then change the armature or the view, move time
// through the clock or the frame loop, and read the bone and slot objects back.
struct RecordingAttacher : SlotSpriteAttacher {
    std::map<std::string, std::string> sprites; // slot object name -> sprite
    std::map<std::string, std::pair<std::string, int>> sorting;
    void Attach(GameObject& slot, const std::string& collection, const std::string& sprite, float) override
    {
        sprites[slot.Name()] = collection + "/" + sprite;
    }
    void SetSorting(GameObject& slot, const std::string& layer, int order, int index) override
    {
        // Packs both numbers into one: order 2 with index 5 gives 205. The two stay distinct as
        // long as the index is below 100.
        sorting[slot.Name()] = {layer, order * 100 + index};
    }
};

struct ComponentFixture : ::testing::Test {
    void SetUp() override
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        // The asset root has to be set before LoadData below, which is given only a relative name.
        options.assetRoots = {std::filesystem::path(BRENSO_SOURCE_DIR) / "assets"};
        Engine::Application::Init(options);
        SlotSpriteAttacher::Install(&attacher);
        ASSERT_TRUE(SkeletalFactory::LoadData("armatures/Emberkid", 0.01f, 1.0f));
        character = GameObject::Create("Emberkid");
        view = SkeletalFactory::BuildArmatureComponent("Fire", "Emberkid", character);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // The attacher is a member of this fixture, so its pointer is withdrawn while the object
        // still exists.
        SlotSpriteAttacher::Install(nullptr);
        Engine::Application::Shutdown();
        SkeletalFactory::Clear();
    }
    RecordingAttacher attacher;
    GameObject* character = nullptr;
    ArmatureComponent* view = nullptr;
};

TEST_F(ComponentFixture, BuildsBoneAndSlotObjectsWithSprites)
{
    ASSERT_NE(view->BoneObject("dau"), nullptr);
    ASSERT_NE(view->SlotObject("dau"), nullptr);
    EXPECT_EQ(attacher.sprites["dau"], "GameCollection/EmberkidHead");
    EXPECT_TRUE(view->SlotObject("dau")->GetTransform().IsChildOf(character->GetTransform()));
    view->SetSortingLayer("Game");
    view->SetSortingOrder(2);
    EXPECT_EQ(attacher.sorting["legR"], (std::pair<std::string, int>{"Game", 200}));
    EXPECT_EQ(attacher.sorting["armL"], (std::pair<std::string, int>{"Game", 205}));
    // The character and the data are the same as in SetUp; a wrong first or second name alone is
    // enough to get null.
    EXPECT_EQ(SkeletalFactory::BuildArmatureComponent("Water", "Emberkid", character), nullptr);
    EXPECT_EQ(SkeletalFactory::BuildArmatureComponent("Fire", "Nobody", character), nullptr);
}

TEST_F(ComponentFixture, PoseFlipAndHeadOffsetReachTheBoneObjects)
{
    GameObject* head = view->BoneObject("dau");
    float restY = head->GetTransform().LocalPosition().y;
    EXPECT_NEAR(restY, 0.30f, 1e-5f);
    // The offset is in radians and the scene angle in degrees: 0.43633232 is 25 degrees. Advancing
    // by zero brings the changed bone to its object without moving any animation on.
    view->GetArmature().GetBone("dau")->SetOffsetRotation(0.43633232f);
    view->GetArmature().GetBone("dau")->InvalidUpdate();
    SkeletalClock::Main().Advance(0.0f);
    EXPECT_NEAR(head->GetTransform().LocalEulerAngles().z, 25.0f, 0.01f);

    float before = view->SlotObject("armL")->GetTransform().Position().x;
    view->SetFlipX(true);
    // No clock step lies between the two readings, so the flip must move the objects inside
    // SetFlipX. The plain change of sign holds because the character stands at x = 0.
    float after = view->SlotObject("armL")->GetTransform().Position().x;
    EXPECT_NEAR(after, -before, 1e-5f);
    EXPECT_TRUE(view->FlipX());
}

TEST_F(ComponentFixture, TheDeathAnimationHidesTheBodyAndReportsCompletion)
{
    std::vector<std::string> completed;
    view->AddEventListener(EventType::Complete,
                           [&](const std::string&, const ArmatureEvent& e) { completed.push_back(e.animationName); });
    view->Play("Chet", 1);
    float duration = view->GetArmature().AnimationDuration("Chet");
    // Stops about three frames before the end; the six frames further down then cross it. An
    // animation of 1 s would be read at 27 frames (0.9 s) and at 33 (1.1 s), so rounding of the
    // frame time cannot decide the result.
    Engine::Application::RunFrames(int(duration * 30) - 3, 1.0f / 30);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(view->SlotObject("body")->ActiveSelf());
    Engine::Application::RunFrames(6, 1.0f / 30);
    EXPECT_EQ(completed, std::vector<std::string>{"Chet"});
    EXPECT_FALSE(view->SlotObject("body")->ActiveSelf());
    EXPECT_TRUE(view->GetArmature().GetState("Chet")->IsCompleted());
}

TEST_F(ComponentFixture, AnInactiveArmatureDoesNotAdvance)
{
    auto state = view->Play("Nhay", 1);
    character->SetActive(false);
    // The same step of 5 s is given twice. It is long enough to finish the animation, as the
    // second one shows, so the first can only have been ignored because the object was inactive.
    SkeletalClock::Main().Advance(5.0f);
    EXPECT_FALSE(state->IsCompleted());
    character->SetActive(true);
    SkeletalClock::Main().Advance(5.0f);
    EXPECT_TRUE(state->IsCompleted());
    Engine::DestroyImmediate(character);
    SkeletalClock::Main().Advance(1.0f); // a destroyed armature is dropped quietly
}

} // namespace
