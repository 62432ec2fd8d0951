// The drawn stand-in video: what is on screen while it runs, how its countdown follows the frame
// clock and the ad service, the close button at the end, and the whole show with the service.
#include <atomic>
#include <cmath>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../render/RenderFixture.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/adsview/ToolkitVideoPanel.h"
#include "platform/adsview/VideoPanelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderPipeline.h"
#include "platform/toolkit/BaseSprite.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::AdsView {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace std::chrono_literals;

// A quarter is exact in binary floating point, so four steps add up to exactly one second and the
// frame on which a count changes can be predicted.
constexpr float Step = 0.25f; // four frames a second

// A screen as the game has one: a main camera seeing every layer, the screen's input manager and
// a button in the middle of the screen, right under the video panel's countdown.
class ToolkitVideoPanelTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        mainCamera_ = cameraObject->AddComponent<Render::Camera>();
        mainCamera_->orthographicSize = 3.6f;
        input_ = GameObject::Create("Input")->AddComponent<Toolkit::InputManager>();
        sceneButton_ = GameObject::Create("SceneButton")->AddComponent<Toolkit::TouchItem>();
        // Sized to the view, 7.2 being twice the orthographicSize set above, so that a press
        // leaking through the panel shows up in sceneClicks_.
        sceneButton_->hitSize = {12.8f, 7.2f};
        sceneButton_->OnClick.Add([this](Toolkit::TouchItem*) { ++sceneClicks_; });
        panel_ = ToolkitVideoPanel::Create();
    }

    // Advances the frame clock by fixed steps, whatever the real time; four frames are one second
    // of video.
    void Frames(int n) { Engine::Application::RunFrames(n, Step); }

    // A panel that is not built reads as "(none)", which keeps it apart from a video that has
    // counted down to "0".
    std::string Shown() const
    {
        VideoPanelView* view = panel_->View();
        return view ? view->CountdownText()->Text() : "(none)";
    }
    // The button exists from the start and is merely inactive while the video counts, so its
    // presence alone says nothing.
    bool CloseOffered() const
    {
        VideoPanelView* view = panel_->View();
        return view && view->CloseButton()->GetGameObject().ActiveInHierarchy();
    }
    // Screen pixels of a panel object, through the panel's own camera.
    Vector2 OnScreen(const Engine::Component& part) const
    {
        const Vector3 p = panel_->View()->PanelCamera()->WorldToScreenPoint(part.GetTransform().Position());
        return {p.x, p.y};
    }
    // Press and release are both given before the one frame runs, so each click also costs a
    // quarter second of countdown.
    void Click(Vector2 at)
    {
        input_->PointerDown(0, at);
        input_->PointerUp(0, at);
        Frames(1);
    }
    // Inactive views are searched too, and those already destroyed are left out of the count.
    static int PanelRoots()
    {
        int roots = 0;
        for (auto* view : Engine::FindObjectsOfType<VideoPanelView>(true))
            roots += view->IsAlive() ? 1 : 0;
        return roots;
    }

    Render::Camera* mainCamera_ = nullptr;
    Toolkit::InputManager* input_ = nullptr;
    Toolkit::TouchItem* sceneButton_ = nullptr;
    int sceneClicks_ = 0;
    std::shared_ptr<ToolkitVideoPanel> panel_;
};

TEST_F(ToolkitVideoPanelTest, OpenedFromTheServiceThreadItShowsAboveEveryScreenOnItsOwnLayer)
{
    // The thread is joined before the view is looked at, so the missing view shows that Open only
    // leaves a request, which the next frame on the main thread carries out.
    std::thread service([this] { panel_->Open(5); });
    service.join();
    EXPECT_EQ(panel_->View(), nullptr) << "nothing is built off the main thread";
    Frames(1);
    VideoPanelView* view = panel_->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TitleText()->Text(), "Rewarded video");
    EXPECT_EQ(Shown(), "5");
    EXPECT_FALSE(CloseOffered());
    ASSERT_NE(view->TitleText()->GetFont(), nullptr) << "the font loads by name";
    EXPECT_GT(view->CountdownText()->LocalBounds().height, view->TitleText()->LocalBounds().height);

    const Render::Camera* camera = view->PanelCamera();
    for (const Render::Camera* other : Render::Camera::CameraList()) {
        if (other != camera) {
            EXPECT_GT(camera->depth, other->depth);
        }
    }
    EXPECT_EQ(Render::Camera::CameraList().back(), camera) << "drawn last";
    EXPECT_EQ(camera->clearFlags, Render::CameraClearFlags::Depth) << "the screen stays under the dim";
    // A single bit, that of layer 30: this camera draws nothing of the scene, and a part placed on
    // another layer would be missing from the panel. The loop below checks every part, inactive
    // ones included.
    EXPECT_EQ(camera->cullingMask, 1 << 30);
    for (auto* part : view->GetGameObject().GetComponentsInChildren<Engine::Component>(true)) {
        EXPECT_EQ(part->GetGameObject().Layer(), 30) << part->GetGameObject().Name();
        EXPECT_NE(part->GetGameObject().Layer(), 31) << "the transition director's layer";
    }
    // The panel's camera draws it all but the close button and its label while counting; at the
    // end the button is drawn too and every sprite has found its picture.
    const auto drawables = [&] { return view->GetGameObject().GetComponentsInChildren<Render::Drawable>(true).size(); };
    EXPECT_EQ(Render::RenderPipeline::VisibleDrawables(*camera).size(), drawables() - 2);
    // Close from the service does not remove the panel. It ends the countdown and brings up the
    // close button; the panel goes when the player presses that.
    panel_->Close();
    Frames(1);
    ASSERT_TRUE(CloseOffered());
    EXPECT_EQ(Render::RenderPipeline::VisibleDrawables(*camera).size(), drawables());
    for (auto* sprite : view->GetGameObject().GetComponentsInChildren<Toolkit::BaseSprite>()) {
        EXPECT_NE(sprite->CurrentSprite(), nullptr) << sprite->GetGameObject().Name();
    }
    // The countdown sits mid-screen for the panel's camera and far outside the scene's camera.
    const Vector2 centre = OnScreen(*view->CountdownText());
    EXPECT_NEAR(centre.x, 640.0f, 1.0f);
    EXPECT_NEAR(centre.y, 385.0f, 1.0f);
    // The main camera sees every layer, so the layer alone would not keep the panel out of its
    // picture. Distance does: the panel stands so far away that its place lies over 100000 pixels
    // off this camera's screen.
    const Vector3 inScene = mainCamera_->WorldToScreenPoint(view->CountdownText()->GetTransform().Position());
    EXPECT_GT(std::abs(inScene.x) + std::abs(inScene.y), 100000.0f);
}

TEST_F(ToolkitVideoPanelTest, CountdownStepsDownWithEachSecondOfFrameTime)
{
    panel_->Open(3);
    std::vector<std::string> shown;
    std::vector<bool> offered;
    // The first frame builds the panel and spends nothing. Frame 5 completes the first second and
    // shows 2, frame 9 shows 1, and frame 13 shows 0 and offers the button in that same frame.
    for (int frame = 0; frame < 14; ++frame) {
        Frames(1);
        shown.push_back(Shown());
        offered.push_back(CloseOffered());
    }
    // The opening frame's step was spent before the panel showed; then four frames a second.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "3", "3", "2", "2", "2", "2", "1", "1", "1", "1", "0", "0"}));
    EXPECT_EQ(offered, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, false,
                                          false, true, true}));
}

TEST_F(ToolkitVideoPanelTest, TheServiceCountCanOnlyShortenTheVideo)
{
    enum class Call { Open, Countdown, Close, Frames };
    // Hides the file's Step constant inside this test only; the Frames helper still advances by a
    // quarter second.
    struct Step {
        Call call;
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string shown;
        bool closeOffered;
    };
    // The shown count is the remaining time rounded up. In the second row nine frames spend eight
    // steps, 2 s of 3, so 1 is shown; the service's 2 is ignored, and one more frame leaves 0.75
    // s, still shown as 1. In the first row the service is ahead, and its 2 replaces nearly five
    // seconds. In the fourth, six frames run past the single second, and opening again starts
    // afresh from 3.
    const Case cases[] = {
        {"a lagging frame clock catches up",
         {{Call::Open, 5}, {Call::Frames, 1}, {Call::Countdown, 2}, {Call::Frames, 1}},
         "2",
         false},
        {"a higher count never adds time",
         {{Call::Open, 3}, {Call::Frames, 9}, {Call::Countdown, 2}, {Call::Frames, 1}},
         "1",
         false},
        {"the end of the video offers close at once",
         {{Call::Open, 5}, {Call::Frames, 1}, {Call::Countdown, 0}, {Call::Close, 0}, {Call::Frames, 1}},
         "0",
         true},
        {"opening again restarts on the same panel",
         {{Call::Open, 1}, {Call::Frames, 6}, {Call::Open, 3}, {Call::Frames, 1}},
         "3",
         false},
        {"a video without seconds ends at once", {{Call::Open, 0}, {Call::Frames, 1}}, "0", true},
        {"counts and ends with nothing shown open nothing",
         {{Call::Countdown, 2}, {Call::Close, 0}, {Call::Frames, 2}},
         "(none)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            switch (step.call) {
            case Call::Open:
                panel_->Open(step.value);
                break;
            case Call::Countdown:
                panel_->Countdown(step.value);
                break;
            case Call::Close:
                panel_->Close();
                break;
            case Call::Frames:
                Frames(step.value);
                break;
            }
        }
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(CloseOffered(), c.closeOffered);
        // Opening a second time has to reuse the view; two of them would lie on top of each other.
        EXPECT_LE(PanelRoots(), 1);
        // The panel object is shared by all rows, so its view is removed at once. The last row
        // expects "(none)" and would otherwise find the view of the row before it.
        if (VideoPanelView* view = panel_->View())
            Engine::DestroyImmediate(&view->GetGameObject());
    }
}

TEST_F(ToolkitVideoPanelTest, OnlyTheCloseButtonAtTheEndClosesItAndNothingUnderneathIsTouched)
{
    panel_->Open(1);
    Frames(1);
    // The button already has its place while it is hidden, so the position is read now and serves
    // for the presses before and after the end.
    const Vector2 button = OnScreen(*panel_->View()->CloseButton());
    // Before the end: presses on the dim, on the countdown or where the button will be.
    for (Vector2 at : {Vector2{640, 360}, Vector2{20, 20}, button})
        Click(at);
    ASSERT_NE(panel_->View(), nullptr);
    // The three clicks ran three frames, 0.75 s of the single second, so the count has not moved
    // yet. One more press in the list would bring it to 0.
    EXPECT_EQ(Shown(), "1");

    Frames(4);
    ASSERT_TRUE(CloseOffered());
    GameObject* root = &panel_->View()->GetGameObject();
    // The reference turns false once the object is destroyed, so it can be tested after the plain
    // pointer has become useless.
    auto alive = Engine::MakeRef(root);
    input_->PointerDown(0, button);
    input_->PointerUp(0, button);
    input_->PointerDown(1, button); // a second touch in the same frame
    input_->PointerUp(1, button);
    Frames(1);
    EXPECT_EQ(panel_->View(), nullptr);
    EXPECT_FALSE(alive);
    EXPECT_EQ(GameObject::Find("VideoPanel"), nullptr);
    EXPECT_EQ(GameObject::Find("VideoCamera"), nullptr);
    // The panel's camera has to go with it; one left in the list would go on being drawn over the
    // screen.
    EXPECT_EQ(Render::Camera::CameraList(), (std::vector<Render::Camera*>{mainCamera_}));
    // Covers the early presses and both touches of the closing frame: the panel going away on the
    // first must not let the second through to the button beneath.
    EXPECT_EQ(sceneClicks_, 0);

    // The service's last words arriving after the player closed bring nothing back, and the
    // screen underneath takes presses again.
    panel_->Countdown(0);
    panel_->Close();
    Frames(1);
    EXPECT_EQ(panel_->View(), nullptr);
    // The same point was pressed while the panel was up without reaching the button. The click
    // counted now shows that the panel held it back, not that the point misses the button.
    Click({640, 360});
    EXPECT_EQ(sceneClicks_, 1);
}

TEST_F(ToolkitVideoPanelTest, ASceneLoadDuringTheVideoKeepsThePanel)
{
    panel_->Open(2);
    Frames(1);
    Engine::SceneManager::LoadScene("NoSuchScene");
    Frames(1);
    ASSERT_NE(panel_->View(), nullptr);
    EXPECT_EQ(Shown(), "2");
    // One step was spent in the frame after the load, so these eight make 2.25 s in all, past the
    // end of a two second video. The countdown went on across the load.
    Frames(8);
    EXPECT_TRUE(CloseOffered());
}

TEST_F(ToolkitVideoPanelTest, AWholeShowWithTheServiceIsWatchedToTheEndThenClosed)
{
    Ads::RewardedVideo video;
    video.SetInitialized(true);
    Ads::RewardedVideoSettings settings;
    settings.loadDelay = 1ms;
    settings.videoSeconds = 1;
    settings.reward = {"coins", 10.5};
    video.SetSettings(settings);
    video.SetPanel(panel_);
    // Atomic because the handlers are subscribed without a poster and run on the service's thread
    // while the test reads them.
    std::atomic<int> loaded{0}, rewarded{0}, closed{0};
    std::atomic<double> amount{0};
    video.OnAdLoaded.Subscribe([&] { ++loaded; });
    video.OnAdRewarded.Subscribe([&](const Ads::Reward& reward) {
        // Stored before the counter goes up, so whoever sees the reward counted also sees its
        // amount.
        amount = reward.amount;
        ++rewarded;
    });
    video.OnAdClosed.Subscribe([&] { ++closed; });

    video.LoadAd(Ads::AdRequest{}, "unit");
    // Waits at least a second in the worst case and stops as soon as the video is loaded; the
    // check below reports a load that never came.
    for (int i = 0; i < 500 && loaded == 0; ++i)
        std::this_thread::sleep_for(2ms);
    ASSERT_EQ(loaded, 1);
    video.Show();
    std::vector<std::string> shown; // each count the panel showed, in order
    // Notes a count only when it differs from the last one noted, so the number of frames a count
    // stays up does not matter to the comparison.
    const auto note = [&] {
        if (panel_->View() != nullptr && (shown.empty() || shown.back() != Shown()))
            shown.push_back(Shown());
    };
    // The frames have to run while the service counts, since the panel is built and updated in
    // them. Sleeping and stepping by turns lets both clocks advance.
    for (int i = 0; i < 300 && closed == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        Engine::Application::RunFrames(1, 0.01f); // a frame clock slower than the service's
        note();
    }
    ASSERT_EQ(closed, 1);
    // The service may have closed after the loop's last frame had run. One more frame lets the
    // panel take in the end of the video before its count is noted.
    Frames(1);
    note();
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(rewarded, 1);
    EXPECT_DOUBLE_EQ(amount, 10.5);
    ASSERT_TRUE(CloseOffered()) << "the service ended the video although the frame clock lagged";

    Click(OnScreen(*panel_->View()->CloseButton()));
    Frames(1);
    EXPECT_EQ(panel_->View(), nullptr);
    // The player's press only takes the panel away: reward and closing were already reported by
    // the service and must not be raised again.
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
    video.SetPanel(nullptr);
}

} // namespace
} // namespace Brenso::AdsView
