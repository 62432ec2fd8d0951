// Layouts, layout containers, scroll bars, the plain scroll area, progress bars and the frame
// animator.
#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/LayoutContainer.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/ScrollArea.h"
#include "platform/toolkit/ScrollBar.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Toolkit {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Exercises toolkit widgets through their public calls and reads back values, local positions,
// clip rectangles and event counts. The tests set up small scene objects or plain data by hand,
// connect references between the parts, and count events with handlers that capture local
// variables. Layout and bar checks take effect within the call itself, while pointer input and
// clip playback need frames to be run in between. The shared helper builds a layout with given
// corners, which the reshape and stacking tests use.
class WidgetTest : public Render::Testing::RenderFixture {
protected:
    static Layout* MakeLayout(const std::string& name, Vector3 min, Vector3 max, Engine::Transform* parent)
    {
        auto* layout = GameObject::Create(name, parent)->AddComponent<Layout>();
        layout->bMin = min;
        layout->bMax = max;
        return layout;
    }
};

TEST_F(WidgetTest, ReshapeMovesTheCornersAndReportsTheDeltas)
{
    Layout* frame = MakeLayout("frame", {0, 0, 0}, {2, 1, 0}, nullptr);
    std::vector<std::pair<Vector3, Vector3>> reshapes;
    // The handler receives how far each corner moved, new minus old, rather than the new corners.
    // Here the minimum goes from 0 to -1 and the maximum from 2 to 3 along x, giving deltas of -1
    // and 1.
    frame->OnReshape.Add([&](Vector3 dMin, Vector3 dMax) { reshapes.emplace_back(dMin, dMax); });
    frame->SetBounds({-1, 0, 0}, {3, 1, 0});
    ASSERT_EQ(reshapes.size(), 1u);
    EXPECT_EQ(reshapes[0].first, Vector3(-1, 0, 0));
    EXPECT_EQ(reshapes[0].second, Vector3(1, 0, 0));
    EXPECT_EQ(frame->Size(), Vector3(4, 1, 0));
}

TEST_F(WidgetTest, ContainerStacksChildrenAndReportsContentChanges)
{
    auto* container = GameObject::Create("list")->AddComponent<LayoutContainer>();
    container->bMin = {0, -10, 0};
    container->bMax = {4, 0, 0};
    container->spacing = 0.5f;
    int changes = 0;
    container->OnChangeContent.Add([&](LayoutContainer*) { ++changes; });
    Layout* first = MakeLayout("a", {0, -1, 0}, {3, 0, 0}, &container->GetTransform());
    // The second child is 2 units tall and narrower than the first. The content is as wide as the
    // widest child, 3, and as tall as both heights plus one gap: 1 + 0.5 + 2 = 3.5.
    Layout* second = MakeLayout("b", {0, -2, 0}, {2, 0, 0}, &container->GetTransform());
    container->AddLayout(first);
    container->AddLayout(second);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(container->InnerSize().x, 3.0f);
    EXPECT_FLOAT_EQ(container->InnerSize().y, 3.5f);
    // Stacking runs downward from zero, so the second child starts below the first one's height
    // and the gap: -(1 + 0.5) = -1.5.
    EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().y, -1.5f);
    container->Refresh(); // nothing changed: no event
    EXPECT_EQ(changes, 2);
    // The layout is destroyed without being taken out of the container first, and Refresh has to
    // notice. With one child left there is no gap to count, so the height is 2, the child moves up
    // to 0 and one more change is reported.
    Engine::DestroyImmediate(&first->GetGameObject());
    container->Refresh();
    EXPECT_FLOAT_EQ(container->InnerSize().y, 2.0f);
    EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(changes, 3);
}

TEST_F(WidgetTest, ScrollBarClampsStepsAndPlacesItsThumb)
{
    GameObject* thumb = GameObject::Create("thumb");
    auto* bar = GameObject::Create("bar")->AddComponent<ScrollBar>();
    bar->thumbTransform = Engine::MakeRef(thumb);
    bar->thumbStart = {0, 1, 0};
    bar->thumbEnd = {0, -1, 0};
    int scrolls = 0;
    bar->OnScroll.Add([&](ScrollBar*) { ++scrolls; });
    bar->SetValue(0.5f);
    // The thumb lies between its two end positions in proportion to the value: halfway from y = 1
    // to y = -1 is 0.
    EXPECT_FLOAT_EQ(thumb->GetTransform().LocalPosition().y, 0.0f);
    // One step adds 0.1 to the value.
    bar->ScrollUpOrDown(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
    bar->SetValue(3.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    bar->ScrollDownFixed(); // already at the end: no event
    bar->SetValueNoCallback(0.0f);
    // The three events come from setting 0.5, stepping to 0.6 and the clamped move to 1. A step
    // that cannot move the value and the no-callback setter add none.
    EXPECT_EQ(scrolls, 3);
}

TEST_F(WidgetTest, ScrollAreaFollowsADragAndTheWheel)
{
    GameObject* cameraObject = GameObject::Create("UICamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<ToolkitCamera>();
    auto* input = GameObject::Create("UIManager")->AddComponent<InputManager>();
    GameObject* areaObject = GameObject::Create("area");
    GameObject* content = GameObject::Create("content", &areaObject->GetTransform());
    auto* background = GameObject::Create("background", &areaObject->GetTransform())->AddComponent<TouchItem>();
    background->hitSize = {4, 4};
    // The object stays inactive while the area gets its references and lengths, and is switched on
    // only when they are all in place.
    areaObject->SetActive(false);
    auto* area = areaObject->AddComponent<ScrollArea>();
    area->contentContainer = Engine::MakeRef(content);
    area->backgroundUIItem = Engine::MakeRef(background);
    area->contentLength = 6;
    area->visibleAreaLength = 2;
    areaObject->SetActive(true);

    // Dragging up by one unit (100 pixels) scrolls a quarter of the 4-unit range.
    input->PointerDown(0, {640, 360});
    // A frame runs between press and move so that the two reach the area as separate steps of a
    // drag.
    Engine::Application::RunFrames(1, 1.0f / 60);
    input->PointerMove(0, {640, 460});
    Engine::Application::RunFrames(1, 1.0f / 60);
    EXPECT_NEAR(area->Value(), 0.25f, 1e-4f);
    // The content shifts by value times scroll range: 0.25 x (6 - 2) = 1 unit.
    EXPECT_NEAR(content->GetTransform().LocalPosition().y, 1.0f, 1e-4f);
    input->PointerUp(0, {640, 460});
    input->MouseMove({640, 360});
    Engine::Application::RunFrames(1, 1.0f / 60);
    input->Wheel(-1); // a notch toward the end
    Engine::Application::RunFrames(1, 1.0f / 60);
    // The notch adds 0.1 to the 0.25 left by the drag, so releasing the pointer must not reset the
    // position.
    EXPECT_NEAR(area->Value(), 0.35f, 1e-4f);
    // Equal lengths leave a range of zero, and the value drops from 0.35 to 0 instead of keeping a
    // stale position.
    area->SetLengths(2, 2); // nothing to scroll any more
    EXPECT_FLOAT_EQ(area->Value(), 0.0f);
}

TEST_F(WidgetTest, ProgressBarClipsItsFillAndReportsCompletionOnce)
{
    auto* fill = GameObject::Create("fill")->AddComponent<ClippedSprite>();
    auto* bar = GameObject::Create("bar")->AddComponent<ProgressBar>();
    bar->clippedSpriteBar = Engine::MakeRef(fill);
    int completions = 0;
    bar->OnProgressComplete.Add([&](ProgressBar*) { ++completions; });
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->ClipRect().width, 0.25f);
    bar->SetValue(1.5f);
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    // Both calls leave the bar full, the first by clamping 1.5 to 1, yet completion is counted
    // once.
    EXPECT_EQ(completions, 1);
}

TEST_F(WidgetTest, ClipFramesFollowTheWrapMode)
{
    AnimationClip clip;
    clip.fps = 10;
    clip.frames.resize(4);
    struct Case {
        WrapMode mode;
        double seconds;
        int frame;
    };
    // The frame number is seconds times 10, rounded down, then wrapped over 4 frames. At 0.45 s
    // that is 4: Loop returns to 0, Once holds 3, and PingPong turns back to 2. PingPong repeats
    // after 6 frames because the end frames are not doubled, so 7 gives 1. Times after zero sit
    // mid-frame to keep rounding out of the result.
    const Case cases[] = {
        {WrapMode::Loop, 0.0, 0},      {WrapMode::Loop, 0.35, 3},     {WrapMode::Loop, 0.45, 0},
        {WrapMode::Once, 0.45, 3},     {WrapMode::Once, 9.0, 3},      {WrapMode::PingPong, 0.35, 3},
        {WrapMode::PingPong, 0.45, 2}, {WrapMode::PingPong, 0.65, 0}, {WrapMode::PingPong, 0.75, 1},
    };
    for (const Case& c : cases) {
        clip.wrapMode = c.mode;
        EXPECT_EQ(clip.FrameAt(c.seconds), c.frame) << static_cast<int>(c.mode) << " at " << c.seconds;
    }
    clip.frames.clear();
    // A clip without frames answers -1, so callers must check before indexing.
    EXPECT_EQ(clip.FrameAt(1.0), -1);
}

TEST_F(WidgetTest, AnimatorShowsClipFramesOnTheSprite)
{
    auto collection = Engine::Resources::Load<SpriteCollection>("Collection/GameCollection");
    auto library = Engine::Resources::Load<SpriteAnimationLibrary>("Animation/RiverAnimation");
    ASSERT_TRUE(collection && library);
    for (AnimationClip& clip : library->Clips())
        clip.SetCollection(collection);
    GameObject* river = GameObject::Create("river");
    auto* sprite = river->AddComponent<Sprite>();
    auto* animator = river->AddComponent<SpriteAnimator>();
    animator->SetLibrary(library);
    ASSERT_TRUE(animator->Play("WaterRiver"));
    EXPECT_EQ(sprite->CurrentSprite()->name, "WaterRiver_0");
    Engine::Application::RunFrames(20, 1.0f / 60); // 1/3 s at 8 frames a second: frame 2
    EXPECT_EQ(animator->CurrentFrame(), 2);
    EXPECT_EQ(sprite->CurrentSprite()->name, "WaterRiver_2");
    // A failed Play returns false and leaves the current clip running.
    EXPECT_FALSE(animator->Play("NoSuchClip"));
    EXPECT_TRUE(animator->IsPlaying());

    // The same frame number of another clip is another picture.
    animator->Stop();
    // The animator was already on frame 2, so the picture must be refreshed when only the clip
    // differs. Comparing frame numbers alone would leave the water picture showing.
    animator->SetFrame(library->GetClipIdByName("FireRiver"), 2);
    EXPECT_EQ(sprite->CurrentSprite()->name, "FireRiver_2");
}

} // namespace
} // namespace Brenso::Toolkit
