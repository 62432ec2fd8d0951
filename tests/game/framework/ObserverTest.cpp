// Observers attach shared resources through the manager and mark themselves rendered; without a
// cached collection they stay unrendered, without a manager they fail loudly.
#include <functional>

#include "FrameworkFixture.h"
#include "game/framework/AnimatorObserver.h"
#include "game/framework/ClippedSpriteObserver.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/SlicedSpriteObserver.h"
#include "game/framework/SpriteObserver.h"
#include "game/framework/TextMeshObserver.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Testing {
namespace {

using namespace Manager;
using Engine::Color;
using Engine::GameObject;

// Gives each test a manager with one cached collection and one animation library on disk. Tests
// add observers, set their fields and run a frame, in which the observers start and attach what
// they name.
class ObserverTest : public FrameworkFixture {
protected:
    void SetUp() override
    {
        // Must come first: it starts the engine that creates the manager's object and makes the
        // Animation folder written to below.
        FrameworkFixture::SetUp();
        manager_ = GameObject::Create("Overlay")->AddComponent<ResourceManager>();
        // Put straight into the manager's cache, so no collection file is loaded. The Walk and
        // Jump sprites are the ones the Hero clips name as frames.
        manager_->gameCollections["MainCollection"] =
            MakeCollection("MainCollection", {"Panel", "Walk0", "Walk1", "Jump0"});
        Write("Animation/Hero.json", R"({"library": "Hero", "clips": [
            {"name": "walk", "fps": 10.0, "frames": ["Walk0", "Walk1"]},
            {"name": "jump", "fps": 10.0, "wrap": "Once", "frames": ["Jump0"]}]})");
    }
    // Finds part of a line, where the fixture's Logged wants the whole line, for messages whose
    // full wording does not matter.
    bool LogContains(const std::string& part) const
    {
        for (const auto& entry : log_)
            if (entry.line.find(part) != std::string::npos)
                return true;
        return false;
    }
    ResourceManager* manager_ = nullptr;
};

// The three sprite kinds share one contract.
struct SpriteKindCase {
    // Also becomes the last part of the test name, where the test library accepts just letters,
    // digits and underscores.
    const char* name;
    // Adds the observer with its collection and sprite set, and returns it as the base type so
    // that one test body can set the shared looks.
    std::function<BaseObserver*(GameObject&, const std::string& collection)> add;
    // Returns the sprite of the kind that this observer attaches, or null while there is none.
    std::function<Toolkit::BaseSprite*(GameObject&)> attached;
};

const SpriteKindCase spriteKinds[] = {
    {"Sprite",
     [](GameObject& o, const std::string& c) {
         auto* observer = o.AddComponent<SpriteObserver>();
         observer->collectionName = c, observer->spriteName = "Panel";
         return observer;
     },
     [](GameObject& o) -> Toolkit::BaseSprite* { return o.GetComponent<Toolkit::Sprite>(); }},
    {"Sliced",
     [](GameObject& o, const std::string& c) {
         auto* observer = o.AddComponent<SlicedSpriteObserver>();
         observer->collectionName = c, observer->spriteName = "Panel";
         return observer;
     },
     [](GameObject& o) -> Toolkit::BaseSprite* { return o.GetComponent<Toolkit::SlicedSprite>(); }},
    {"Clipped",
     [](GameObject& o, const std::string& c) {
         auto* observer = o.AddComponent<ClippedSpriteObserver>();
         observer->collectionName = c, observer->spriteName = "Panel";
         return observer;
     },
     [](GameObject& o) -> Toolkit::BaseSprite* { return o.GetComponent<Toolkit::ClippedSprite>(); }},
};

// Joins the manager set-up with the parameter, so each test below runs once for each row of the
// table.
class SpriteKindTest : public ObserverTest, public ::testing::WithParamInterface<SpriteKindCase> {};

TEST_P(SpriteKindTest, AttachesTheSharedSpriteWithItsLooks)
{
    GameObject* object = GameObject::Create("Thing");
    BaseObserver* observer = GetParam().add(*object, "MainCollection");
    observer->sortingName = "UI";
    observer->sortingOrder = 7;
    observer->color = Color(1.0f, 0.5f, 0.25f, 1.0f);
    observer->spriteScaleRatio = {2.0f, 3.0f, 1.0f};
    // Adding the observer attaches nothing yet, which is why the looks set after that still count
    // when the frame starts it.
    EXPECT_FALSE(observer->isRendered);
    RunFrames(1);

    ASSERT_TRUE(observer->isRendered);
    Toolkit::BaseSprite* sprite = GetParam().attached(*object);
    ASSERT_NE(sprite, nullptr);
    // The same collection object the manager holds is expected, not an equal copy: sprites share
    // it.
    EXPECT_EQ(sprite->Collection(), manager_->gameCollections["MainCollection"]);
    EXPECT_EQ(sprite->CurrentSprite()->name, "Panel");
    EXPECT_EQ(sprite->SortingLayerName(), "UI");
    EXPECT_EQ(sprite->SortingOrder(), 7);
    EXPECT_EQ(sprite->GetColor(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    // The ratio differs on each axis, so a swapped x and y would show here.
    EXPECT_EQ(sprite->GetScale().y, 3.0f);
}

TEST_P(SpriteKindTest, StaysUnrenderedWhenTheCollectionIsNotCached)
{
    GameObject* object = GameObject::Create("Thing");
    // This key was not put in the cache. The second frame gives a late attach a chance to show up.
    BaseObserver* observer = GetParam().add(*object, "GameCollection");
    RunFrames(2);
    EXPECT_FALSE(observer->isRendered);
    EXPECT_EQ(GetParam().attached(*object), nullptr);
}

TEST_P(SpriteKindTest, FailsLoudlyWithoutAManager)
{
    // Destroyed at once and not at the end of a frame, because the next line needs the manager to
    // be gone already.
    Engine::DestroyImmediate(&manager_->GetGameObject());
    ASSERT_EQ(ResourceManager::Instance(), nullptr);
    BaseObserver* observer = GetParam().add(*GameObject::Create("Thing"), "MainCollection");
    RunFrames(1);
    EXPECT_FALSE(observer->isRendered);
    EXPECT_TRUE(LogContains("ResourceManager.Instance NULL"));
}

// The names come out as Kinds/SpriteKindTest with endings such as /Sliced; the fixture turns those
// slashes into dashes for its folder name.
INSTANTIATE_TEST_SUITE_P(Kinds, SpriteKindTest, ::testing::ValuesIn(spriteKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObserverTest, SlicedBordersArePixelsOfTheSpriteTurnedIntoFractions)
{
    auto* observer = GameObject::Create("Box")->AddComponent<SlicedSpriteObserver>();
    observer->collectionName = "MainCollection";
    observer->spriteName = "Panel"; // 64 x 32 pixels
    // In the order left, right, top, bottom. The sides are divided by the sprite's width and the
    // others by its height: 16/64 = 0.25, 32/64 = 0.5, 8/32 = 0.25 and 4/32 = 0.125.
    observer->border = {16.0f, 32.0f, 8.0f, 4.0f};
    observer->dimessions = {200.0f, 100.0f};
    observer->anchor = Toolkit::Anchor::LowerLeft;
    RunFrames(1);
    auto* sprite = observer->GetGameObject().GetComponent<Toolkit::SlicedSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->Borders().left, 0.25f);
    EXPECT_FLOAT_EQ(sprite->Borders().right, 0.5f);
    EXPECT_FLOAT_EQ(sprite->Borders().top, 0.25f);
    EXPECT_FLOAT_EQ(sprite->Borders().bottom, 0.125f);
    // Unlike the borders, the dimensions are handed on unchanged.
    EXPECT_EQ(sprite->Dimensions().x, 200.0f);
    EXPECT_EQ(sprite->GetAnchor(), Toolkit::Anchor::LowerLeft);
}

TEST_F(ObserverTest, ClippedSpriteTakesItsClipRectangle)
{
    auto* observer = GameObject::Create("Bar")->AddComponent<ClippedSpriteObserver>();
    observer->collectionName = "MainCollection";
    observer->spriteName = "Panel";
    observer->clipRect = {0.0f, 0.0f, 0.5f, 1.0f};
    RunFrames(1);
    auto* sprite = observer->GetGameObject().GetComponent<Toolkit::ClippedSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->ClipRect().width, 0.5f);
}

TEST_F(ObserverTest, SetColorBeforeTheStartOnlyStoresAndAfterItAppliesAtOnce)
{
    auto* observer = GameObject::Create("Dot")->AddComponent<SpriteObserver>();
    observer->collectionName = "MainCollection";
    observer->spriteName = "Panel";
    observer->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    // No sprite exists before the start, so the colour can only wait in the observer.
    EXPECT_EQ(observer->GetGameObject().GetComponent<Toolkit::Sprite>(), nullptr);
    RunFrames(1);
    auto* sprite = observer->GetGameObject().GetComponent<Toolkit::Sprite>();
    EXPECT_EQ(sprite->GetColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    observer->SetColor(Color(0.0f, 0.0f, 1.0f, 0.5f));
    // No frame runs between the call and this check, so the change must reach the attached sprite
    // within SetColor itself.
    EXPECT_EQ(sprite->GetColor(), Color(0.0f, 0.0f, 1.0f, 0.5f));
}

TEST_F(ObserverTest, TextSetBeforeTheStartIsShownWhenItStarts)
{
    auto* observer = GameObject::Create("Label")->AddComponent<TextMeshObserver>();
    observer->collectionName = "MainCollection";
    // A font that cannot be found is logged further down, yet the text mesh is still attached and
    // filled.
    observer->fontName = "NoSuchFont";
    observer->text = "first";
    // Replaces the value set directly above, and the start must use this later one.
    observer->SetText("latest");
    observer->wordWrapLength = 300;
    observer->formatting = true;
    observer->maxChars = 12;
    observer->anchor = Toolkit::Anchor::MiddleCenter;
    EXPECT_EQ(observer->GetGameObject().GetComponent<Toolkit::TextMesh>(), nullptr);
    RunFrames(1);

    auto* mesh = observer->GetGameObject().GetComponent<Toolkit::TextMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(observer->isRendered);
    EXPECT_EQ(mesh->Text(), "latest");
    EXPECT_EQ(mesh->MaxChars(), 12);
    EXPECT_TRUE(mesh->Formatting());
    EXPECT_EQ(mesh->WordWrapWidth(), 300.0f);
    EXPECT_EQ(mesh->GetAnchor(), Toolkit::Anchor::MiddleCenter);
    EXPECT_TRUE(Logged("Can't find NoSuchFont"));

    observer->SetText("after");
    // Once started, new text reaches the mesh without another frame.
    EXPECT_EQ(mesh->Text(), "after");
}

TEST_F(ObserverTest, TextCountsAsRenderedEvenWhenItsCollectionIsNotCached)
{
    auto* observer = GameObject::Create("Label")->AddComponent<TextMeshObserver>();
    observer->collectionName = "GameCollection";
    observer->SetText("hello");
    RunFrames(1);
    // Here text differs from the sprite kinds, which stay unrendered without their collection: for
    // text, isRendered does not prove that a mesh exists, so callers must check for the mesh.
    EXPECT_TRUE(observer->isRendered);
    EXPECT_EQ(observer->GetGameObject().GetComponent<Toolkit::TextMesh>(), nullptr);
    // The text is kept although there is no mesh to show it.
    EXPECT_EQ(observer->text, "hello");
}

TEST_F(ObserverTest, AnimatorAttachesTheClipAndPlaysItWhenAsked)
{
    auto* playing = GameObject::Create("Runner")->AddComponent<AnimatorObserver>();
    playing->collectionName = "MainCollection";
    playing->animationLib = "Hero";
    playing->animationName = "walk";
    // With isPlay set the clip runs from the start, with no call to SetAnimation.
    playing->isPlay = true;
    playing->spriteScaleRatio = {2.0f, 2.0f, 1.0f};
    RunFrames(1);

    ASSERT_TRUE(playing->isRendered);
    auto* animator = playing->GetGameObject().GetComponent<Toolkit::SpriteAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentClip()->name, "walk");
    // The observer attaches a plain sprite beside the animator, and that sprite takes the scale
    // and the collection.
    auto* sprite = playing->GetGameObject().GetComponent<Toolkit::Sprite>();
    EXPECT_EQ(sprite->GetScale().x, 2.0f);
    EXPECT_EQ(sprite->Collection(), manager_->gameCollections["MainCollection"]);

    // Without play, the clip becomes the default and its first frame shows at once, before any
    // frame runs. Only the second call, with true, is checked for making it the current, playing
    // clip.
    playing->SetAnimation("jump", false);
    EXPECT_EQ(animator->DefaultClip()->name, "jump");
    EXPECT_EQ(sprite->CurrentSprite()->name, "Jump0");
    playing->SetAnimation("jump", true);
    EXPECT_EQ(animator->CurrentClip()->name, "jump");
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(ObserverTest, LibraryIsKeptPerCollectionKeySoTheFirstLoadedServesBoth)
{
    auto* first = GameObject::Create("A")->AddComponent<AnimatorObserver>();
    first->collectionName = "MainCollection", first->animationLib = "Hero", first->animationName = "walk";
    auto* second = GameObject::Create("B")->AddComponent<AnimatorObserver>();
    // No library file has this name. The observer still renders because Hero is already kept for
    // MainCollection and has a jump clip. This needs A to start first, since a failed load would
    // be remembered for the key instead.
    second->collectionName = "MainCollection", second->animationLib = "NotLoadedAgain", second->animationName = "jump";
    RunFrames(1);
    ASSERT_TRUE(first->isRendered);
    ASSERT_TRUE(second->isRendered);
    EXPECT_EQ(second->GetGameObject().GetComponent<Toolkit::SpriteAnimator>()->Library()->Name(), "Hero");
}

TEST_F(ObserverTest, AnimatorWithoutItsCollectionOrLibraryStaysUnrendered)
{
    auto* noCollection = GameObject::Create("Ghost")->AddComponent<AnimatorObserver>();
    noCollection->collectionName = "GameCollection", noCollection->animationLib = "Hero",
    noCollection->animationName = "walk";
    // This collection is cached, so the second observer gets past that step and fails on its
    // library alone.
    manager_->gameCollections["OtherCollection"] = MakeCollection("Other", {"Walk0"});
    auto* noLibrary = GameObject::Create("Shade")->AddComponent<AnimatorObserver>();
    noLibrary->collectionName = "OtherCollection", noLibrary->animationLib = "Missing",
    noLibrary->animationName = "walk";
    RunFrames(1);
    EXPECT_FALSE(noCollection->isRendered);
    EXPECT_FALSE(noLibrary->isRendered);
    // The line ends with the object's name, which tells the two failures apart.
    EXPECT_TRUE(Logged("AnimatorObserver NULL Ghost"));
    EXPECT_TRUE(Logged("AnimatorObserver NULL Shade"));
    // A missing library stays missing for that key for the rest of the run.
    Write("Animation/Missing.json", R"({"library": "Missing", "clips": [{"name": "walk", "frames": ["Walk0"]}]})");
    // The file now exists and names a sprite the collection has, so a new load could work; null
    // shows that the earlier failure is remembered.
    EXPECT_EQ(manager_->SetAnimatorSprite(noLibrary->GetGameObject(), "OtherCollection", "Missing", "walk"), nullptr);
}

TEST_F(ObserverTest, SetSpriteCallsItsCompletionBeforeReturningAndSetTextMeshNever)
{
    int spriteDone = 0;
    int textDone = 0;
    GameObject* object = GameObject::Create("Direct");
    EXPECT_NE(manager_->SetSprite(*object, "MainCollection", "Panel", {1, 1, 1}, [&] { ++spriteDone; }), nullptr);
    // No frame has run, so the completion was called inside SetSprite.
    EXPECT_EQ(spriteDone, 1);
    EXPECT_NE(manager_->SetTextMesh(*object, "MainCollection", "Any", {1, 1, 1}, [&] { ++textDone; }), nullptr);
    // The mesh was attached, yet the completion was not called: code that waits for it after
    // SetTextMesh would wait for ever.
    EXPECT_EQ(textDone, 0);
    EXPECT_EQ(manager_->SetSprite(*object, "Unknown", "Panel", {1, 1, 1}, [&] { ++spriteDone; }), nullptr);
    // On failure the count stays at 1, so the null result, not the completion, tells the caller
    // that nothing was attached.
    EXPECT_EQ(spriteDone, 1);
}

} // namespace
} // namespace Brenso::Game::Testing
