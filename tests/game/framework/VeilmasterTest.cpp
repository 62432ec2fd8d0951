// The director: one live instance made on demand, the progress sweep, and whole transitions from
// scene A to scene B that wait for B's render check before they reveal it.
#include <functional>
#include <limits>

#include "FrameworkFixture.h"
#include "game/framework/CircleOpeningTransition.h"
#include "game/framework/CrossHatchTransition.h"
#include "game/framework/CrossZoomTransition.h"
#include "game/framework/DirectionalWipeTransition.h"
#include "game/framework/DoomScreenTransition.h"
#include "game/framework/DreamyTransition.h"
#include "game/framework/FadeColorTransition.h"
#include "game/framework/FadeTextureColorTransition.h"
#include "game/framework/FadeTextureFlashTransition.h"
#include "game/framework/FadeTextureTransition.h"
#include "game/framework/LinearBlurTransition.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "game/framework/WindTransition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Testing {
namespace {

using namespace Transition;
using Engine::Color;

// Shared ground for the director tests: SetUp writes the scenes on disk and loads A, Start
// launches a transition and keeps hold of its material, and Run steps frames and records what each
// one looked like. The recording is needed because the director destroys itself when it finishes,
// so a test that looked at the end alone would miss the order of events.
class VeilmasterTest : public FrameworkFixture {
protected:
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        Engine::GameObject* overlay = Engine::GameObject::Create("Overlay");
        // The overlay stays inactive while its component is added and configured, so whatever runs
        // on activation already sees DontDestroy set.
        overlay->SetActive(false);
        manager_ = overlay->AddComponent<Manager::ResourceManager>();
        manager_->DontDestroy = true;
        overlay->SetActive(true);
        // The Logo in scene B observes this collection and this sprite by name, so both strings
        // must match the ones in WriteSceneB or the render check has nothing to find.
        manager_->gameCollections["MainCollection"] = MakeCollection("MainCollection", {"Panel"});
        // Title exists in scene A alone, which lets a test prove that A was unloaded by looking
        // for it.
        Write("scenes/A.json", R"({"buildIndex": 0, "objects": [{"name": "Title"}]})");
        WriteSceneB("B", 0.0f);
        WriteSceneB("SlowB", 0.5f);
        // This scene has no RenderingChecker, so it can become active but cannot report that it
        // has been drawn.
        Write("scenes/Unchecked.json", R"({"buildIndex": 3, "objects": [{"name": "Nothing"}]})");
        // A fatal failure in SetUp keeps googletest from running the test body, so no test starts
        // without scene A.
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("A"));
    }

    // Writes a scene whose checker watches Logo and waits checkDelay seconds. The delay is spliced
    // in through std::to_string, so 0.5f becomes 0.500000, which is a valid JSON number.
    void WriteSceneB(const std::string& name, float checkDelay) const
    {
        Write("scenes/" + name + ".json", R"({"buildIndex": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0.0, 0.0, -10.0], "components": [{"type": "Camera"}]},
            {"name": "Logo", "components": [{"type": "SpriteObserver",
                "fields": {"collectionName": "MainCollection", "spriteName": "Panel"}}]},
            {"name": "Checker", "components": [{"type": "RenderingChecker",
                "fields": {"observers": ["Logo"], "bundleCount": 1, "delayTime": )" +
                                              std::to_string(checkDelay) + R"(}}]}]})");
    }

    // What one frame of a transition looked like.
    struct FrameState {
        std::string scene;
        bool reported = false;
        bool directorAlive = false;
        // Tells a sweep that has not begun apart from one that stands at 0, which progress alone
        // cannot do.
        bool hasProgress = false;
        float progress = 0.0f;
        std::string mainTexture;
        // Stays 0, with an empty texture name, on a frame where the material has no main texture.
        // A width of 1 marks the one-pixel picture that the colour fade puts in.
        int mainTextureWidth = 0;
    };

    // Advances the game one frame at a time and records the state after each, so entry i describes
    // frame i + 1. Start must have run first, because the samples are read through material_.
    std::vector<FrameState> Run(Veilmaster* director, int frames)
    {
        // The director may be destroyed during the loop. The Ref then turns false, where the raw
        // pointer would dangle.
        Engine::Ref<Veilmaster> alive(director);
        std::vector<FrameState> trace;
        for (int i = 0; i < frames; ++i) {
            Engine::Application::RunFrames(1, Frame);
            FrameState s;
            s.scene = Engine::SceneManager::ActiveSceneName();
            s.reported = Logged("HandleFinishCheck");
            s.directorAlive = static_cast<bool>(alive);
            s.hasProgress = material_->HasProperty("_Progress");
            s.progress = material_->GetFloat("_Progress");
            if (auto texture = material_->MainTexture()) {
                s.mainTexture = texture->Name();
                s.mainTextureWidth = texture->Width();
            }
            trace.push_back(s);
        }
        return trace;
    }

    // Returns a frame number counted from 1, with 0 meaning that it did not happen. A condition
    // that first holds in trace[0] gives 1, so the entry for frame n is trace[n - 1].
    template <class F> static int FirstFrame(const std::vector<FrameState>& trace, F&& condition)
    {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (condition(trace[i]))
                return static_cast<int>(i) + 1;
        return 0;
    }

    Veilmaster* Start(std::shared_ptr<VeilmasterDelegate> transition)
    {
        Veilmaster* director = Veilmaster::instance();
        director->transitionWithDelegate(std::move(transition));
        // Taken right after the launch, when the director has already made its material. The
        // shared pointer keeps that material readable once the director is gone.
        material_ = director->material;
        return director;
    }

    // A plain pointer that stays usable after a scene change because DontDestroy keeps the overlay
    // across loads.
    Manager::ResourceManager* manager_ = nullptr;
    std::shared_ptr<Render::Material> material_;
};

// Covers both ways to get a director: made on the first read, and adopted when a scene already
// holds one.
TEST_F(VeilmasterTest, InstanceIsMadeOnceAndAnExistingDirectorIsTakenOver)
{
    Veilmaster* made = Veilmaster::instance();
    EXPECT_EQ(Veilmaster::instance(), made);
    EXPECT_EQ(made->GetGameObject().Layer(), Veilmaster::_veilmasterLayer);
    EXPECT_EQ(made->GetGameObject().GetTransform().Position().x, 99999.0f);
    EXPECT_TRUE(made->GetGameObject().KeptAcrossLoads());

    // Removes the first director at once rather than at the end of the frame, so the next read of
    // instance() has just the placed one to find.
    Engine::DestroyImmediate(&made->GetGameObject());
    Veilmaster* placed = Engine::GameObject::Create("Placed")->AddComponent<Veilmaster>();
    EXPECT_EQ(Veilmaster::instance(), placed);
    // The lookup by name shows that adopting the placed director did not create a second object
    // beside it.
    EXPECT_EQ(Engine::GameObject::Find("Veilmaster"), nullptr);
}

TEST_F(VeilmasterTest, FullScreenQuadMatchesAnOrthographicViewOfHalfHeightFive)
{
    auto quad = Veilmaster::BuildFullScreenQuad(64, 48);
    ASSERT_TRUE(quad->IsValid());
    // Half the width of a view 5 units high on each side of the centre: 5 * 64 / 48 is about 6.67
    // units, so the quad has the proportions of the 64 by 48 display.
    const float a = 5.0f * 64.0f / 48.0f;
    EXPECT_EQ(quad->vertices[0], Engine::Vector3(-a, -5.0f, 0.0f));
    EXPECT_EQ(quad->vertices[3], Engine::Vector3(a, 5.0f, 0.0f));
    EXPECT_EQ(quad->uv[1], Engine::Vector2(0.0f, 1.0f));
    // Vertex 0 is bottom left, 1 top left and 3 top right, so the two triangles share the diagonal
    // from 1 to 2 and wind the same way.
    EXPECT_EQ(quad->triangles, (std::vector<int>{0, 1, 2, 3, 2, 1}));
}

// One run of the bare progress routine. When expectSet is false the property must not exist at
// all, and expected and tolerance are not looked at.
struct SweepCase {
    const char* name;
    float duration;
    bool reverse;
    int frames;
    bool expectSet;
    float expected;
    // Zero demands the exact end value, so a sweep that stops just short of 1 or 0 fails.
    float tolerance;
};

class ProgressSweepTest : public VeilmasterTest, public ::testing::WithParamInterface<SweepCase> {};

// Runs the sweep routine alone, without a transition, so the numbers depend on nothing but
// duration, direction and frame count.
TEST_P(ProgressSweepTest, ProgressFollowsTheSquareOfElapsedTime)
{
    const SweepCase c = GetParam();
    // Gives the engine a current frame before the routine starts, since its first step already
    // adds that frame's time.
    Engine::Application::RunFrames(1, Frame);
    Veilmaster* director = Veilmaster::instance();
    // The material is put in by hand because transitionWithDelegate, which would normally supply
    // it, is not called here.
    material_ = director->material = std::make_shared<Render::Material>(nullptr);
    // The first step counts the current frame's time.
    director->StartRoutine(director->tickProgressPropertyInMaterial(c.duration, c.reverse));
    Engine::Application::RunFrames(c.frames, Frame);
    ASSERT_EQ(material_->HasProperty("_Progress"), c.expectSet);
    if (c.expectSet) {
        EXPECT_NEAR(material_->GetFloat("_Progress"), c.expected, c.tolerance);
    }
}

// With 60 frames to the second, 29 frames plus the first step make 30 / 60 = 0.5 of the duration,
// and 0.5 squared is 0.25. The reverse sweep gives 1 - 0.25 = 0.75, not the 0.25 that squaring the
// remaining time would give. A duration of zero must leave the property unset.
INSTANTIATE_TEST_SUITE_P(Sweeps, ProgressSweepTest,
                         ::testing::Values(SweepCase{"QuarterAtHalfTime", 1.0f, false, 29, true, 0.25f, 0.01f},
                                           SweepCase{"ExactlyOneAtTheEnd", 1.0f, false, 61, true, 1.0f, 0.0f},
                                           SweepCase{"ReverseQuarter", 1.0f, true, 29, true, 0.75f, 0.01f},
                                           SweepCase{"ReverseEndsAtZero", 1.0f, true, 61, true, 0.0f, 0.0f},
                                           SweepCase{"ZeroDurationSetsNothing", 0.0f, false, 3, false, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// checkDelay repeats the delay SetUp wrote into the named scene. The two must be changed together,
// because the test derives its shortest allowed wait from this copy.
struct SceneChangeCase {
    const char* name;
    const char* nextScene;
    float checkDelay;
};

class SceneChangeTest : public VeilmasterTest, public ::testing::WithParamInterface<SceneChangeCase> {};

// Records a whole change from A to the next scene, then checks the order of its milestones: old
// screen captured, new scene active, render check reported, sweep begun, director gone.
TEST_P(SceneChangeTest, RevealsTheNextSceneOnlyAfterItsRenderCheckThenSweepsAndEnds)
{
    const SceneChangeCase c = GetParam();
    auto transition = std::make_shared<FadeTextureColorTransition>();
    transition->duration = 1.0f;
    transition->color = Color::Black();
    transition->nextScene = c.nextScene;
    int completed = 0;
    // A Ref, because the director ends itself during the run and the callback below has to be
    // attached while it is still alive.
    Engine::Ref<Veilmaster> director = Start(transition);
    // Attached before the first frame runs, so the completion cannot be missed. The counter also
    // shows a callback that fires twice.
    director->onTransitionComplete = [&] { ++completed; };
    // Long enough for the slower case: 30 frames of check delay and 60 of sweep leave 60 over for
    // loading.
    const auto trace = Run(director.Get(), 150);

    // The picture of the old scene is named screen1 and that of the new one screen2, so the names
    // tell which scene a texture shows.
    const int capturedAt = FirstFrame(trace, [](const FrameState& s) { return s.mainTexture == "screen1"; });
    const int sceneAt = FirstFrame(trace, [&](const FrameState& s) { return s.scene == c.nextScene; });
    const int reportAt = FirstFrame(trace, [](const FrameState& s) { return s.reported; });
    const int sweepAt = FirstFrame(trace, [](const FrameState& s) { return s.hasProgress; });
    const int endAt = FirstFrame(trace, [](const FrameState& s) { return !s.directorAlive; });
    EXPECT_EQ(capturedAt, 1);
    // Zero would mean the scene never became active, and the differences below would then be
    // meaningless.
    ASSERT_GT(sceneAt, 0);
    ASSERT_GE(reportAt, sceneAt);
    // For SlowB this is 0.5 * 60 = 30 frames at least between activation and report; for B it is
    // 0.
    EXPECT_GE(reportAt - sceneAt, static_cast<int>(c.checkDelay * 60.0f));
    // Nothing of the new scene shows before its check has reported.
    EXPECT_GE(sweepAt, reportAt);
    // The sweep may begin in the frame of the report or the one after it, but no later.
    EXPECT_LE(sweepAt, reportAt + 1);
    // Then exactly the one-second sweep.
    EXPECT_NEAR(endAt - sweepAt, 60, 1);
    // endAt is the first frame without the director, and frames count from 1, so endAt - 2 is the
    // index of the last frame it was alive. If it ends in frame 70, this reads trace[68], which is
    // frame 69.
    EXPECT_EQ(trace[static_cast<std::size_t>(endAt) - 2].progress, 1.0f);
    EXPECT_EQ(completed, 1);

    EXPECT_EQ(material_->GetTexture("_NextTex")->Name(), "screen2");
    EXPECT_EQ(material_->GetColor(), Color::Black());
    // The test leaves the colour phase alone, so this is the transition's default, while the black
    // above was set by the test.
    EXPECT_FLOAT_EQ(material_->GetFloat("_ColorPhase"), 0.4f);
    EXPECT_FALSE(manager_->GetGameObject().ActiveSelf()) << "the loading overlay is hidden once the screen is covered";
    // The manager that was there before the change must still be the registered one, not a copy
    // brought in by the load.
    EXPECT_EQ(Manager::ResourceManager::Instance(), manager_);
    EXPECT_EQ(Engine::GameObject::Find("Title"), nullptr);
    // The next read makes a fresh director.
    Veilmaster* fresh = Veilmaster::instance();
    // Nothing of the finished transition may carry over: a ready flag left true would let the next
    // one skip its wait for the render check.
    EXPECT_FALSE(fresh->readyToNextScene);
    EXPECT_EQ(fresh->material, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneChangeTest,
                         ::testing::Values(SceneChangeCase{"CheckAtOnce", "B", 0.0f},
                                           SceneChangeCase{"CheckAfterHalfASecond", "SlowB", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins down the camera that draws the transition, whose settings must agree with each other and
// with the full-screen quad.
TEST_F(VeilmasterTest, CoversTheDisplayWithItsOwnCameraOnLayer31)
{
    auto transition = std::make_shared<FadeTextureTransition>();
    transition->nextScene = "B";
    Veilmaster* director = Start(transition);
    Engine::Application::RunFrames(1, Frame);
    Render::Camera* camera = director->veilmasterCamera;
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(director->GetGameObject().CompareTag("LoadingCamera"));
    // Bit 31 alone, so the camera draws the director's layer and nothing else. The shift is done
    // unsigned because 1 << 31 does not fit a positive int.
    EXPECT_EQ(camera->cullingMask, static_cast<int>(1u << 31));
    // The greatest depth puts this camera last in drawing order, as the check on the end of the
    // camera list confirms.
    EXPECT_EQ(camera->depth, std::numeric_limits<float>::max());
    // Clearing nothing keeps the picture beneath, which effects with transparent parts need to
    // show the live scene.
    EXPECT_EQ(camera->clearFlags, Render::CameraClearFlags::Nothing);
    // Must equal the half height of 5 that BuildFullScreenQuad uses, or the quad would not fill
    // the display exactly.
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    // The quad lies at z = 0 in its own space, so planes at -1 and 1 enclose it.
    EXPECT_EQ(camera->nearClipPlane, -1.0f);
    EXPECT_EQ(camera->farClipPlane, 1.0f);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_EQ(Render::Camera::CameraList().back(), camera);
}

// The wait for the render check has no time limit within these 180 frames, or 3 seconds: the new
// scene is active, yet the director lives on and still shows the old picture.
TEST_F(VeilmasterTest, SceneThatNeverReportsKeepsTheOldScreenFrozen)
{
    auto transition = std::make_shared<FadeTextureColorTransition>();
    transition->nextScene = "Unchecked";
    const auto trace = Run(Start(transition), 180);
    EXPECT_EQ(trace.back().scene, "Unchecked");
    EXPECT_TRUE(trace.back().directorAlive);
    EXPECT_FALSE(trace.back().hasProgress);
    EXPECT_EQ(trace.back().mainTexture, "screen1");
}

// This effect sweeps twice. Progress rises to 1 over the captured old screen, then the main
// texture is exchanged for a transparent one and progress falls to 0 over the running scene.
TEST_F(VeilmasterTest, FadeColorSwapsTheSceneUnderTheColourAndFadesOutOverTheLiveScene)
{
    auto transition = std::make_shared<FadeColorTransition>();
    transition->nextScene = "B";
    transition->duration = 0.5f;
    transition->fadeToColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    const auto trace = Run(Start(transition), 150);

    const int sceneAt = FirstFrame(trace, [](const FrameState& s) { return s.scene == "B"; });
    const int fullAt = FirstFrame(trace, [](const FrameState& s) { return s.progress == 1.0f; });
    // The replacement picture is one pixel wide, so its width marks the frame in which the second
    // half begins.
    const int transparentAt = FirstFrame(trace, [](const FrameState& s) { return s.mainTextureWidth == 1; });
    const int endAt = FirstFrame(trace, [](const FrameState& s) { return !s.directorAlive; });
    ASSERT_GT(sceneAt, 0);
    EXPECT_LT(sceneAt, fullAt) << "the scene is replaced while the old picture still covers the display";
    // This index is the very frame in which B became active, and the old picture must still be on
    // display then.
    EXPECT_EQ(trace[static_cast<std::size_t>(sceneAt) - 1].mainTexture, "screen1");
    EXPECT_GE(transparentAt, fullAt);
    ASSERT_GT(endAt, transparentAt);
    // Compares each frame of the fade-out with the next, up to the last one with a live director.
    // From frame 80 with the end at 110, the pairs run from 80 and 81 to 108 and 109.
    for (int f = transparentAt; f < endAt - 1; ++f)
        EXPECT_GE(trace[static_cast<std::size_t>(f) - 1].progress, trace[static_cast<std::size_t>(f)].progress);
    EXPECT_EQ(trace[static_cast<std::size_t>(endAt) - 2].progress, 0.0f);
    EXPECT_EQ(material_->MainTexture()->GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(material_->GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The live scene shows through the clear texture, so no second picture is handed to the
    // material.
    EXPECT_FALSE(material_->HasProperty("_NextTex"));
}

// The transition has to advance on unscaled time here, since it stops game time itself and would
// otherwise wait forever.
TEST_F(VeilmasterTest, UnscaledModeStopsGameTimeDuringTheTransitionOnly)
{
    auto transition = std::make_shared<FadeTextureTransition>();
    Veilmaster* director = Veilmaster::instance();
    // Has to be set before the launch, because the time scale drops to 0 inside
    // transitionWithDelegate and not on a later frame.
    director->useUnscaledDeltaTime = true;
    Engine::Ref<Veilmaster> alive = director;
    director->transitionWithDelegate(transition);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Engine::Application::RunFrames(40, Frame);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Reads the director after the routines of every frame, as a screen's late update might.
class DirectorReader : public Engine::Component {
public:
    void LateUpdate() override
    {
        // Once the old director has ended, this read creates a new one, so the reader may leave a
        // fresh director behind. What counts is whether the one returned is already being
        // destroyed.
        Veilmaster* director = Veilmaster::instance();
        if (director->GetGameObject().IsDestroying())
            ++dyingReads;
    }
    int dyingReads = 0;
};

// With a duration of 0.1 seconds, about 6 frames, the end falls well inside the 20 frames run, so
// the reader also looks in the frame where the director goes.
TEST_F(VeilmasterTest, ADirectorThatEndedThisFrameIsNeverHandedOut)
{
    auto* reader = Engine::GameObject::Create("Reader")->AddComponent<DirectorReader>();
    auto transition = std::make_shared<FadeTextureTransition>();
    transition->duration = 0.1f;
    Engine::Ref<Veilmaster> director = Start(transition);
    Engine::Application::RunFrames(20, Frame);
    // Refers to the director that Start returned, not to one the reader may have made afterwards.
    EXPECT_FALSE(director);
    EXPECT_EQ(reader->dyingReads, 0);
}

// One effect to try: make builds a new transition for the test and check reads the material after
// the first frame. The name also gives the shader's name, except for CircleClosing.
struct InputsCase {
    const char* name;
    std::function<std::shared_ptr<TransitionBase>()> make;
    std::function<void(const Render::Material&)> check;
};

// Returns a factory that holds its own copy of the setter. With no setter the std::function is
// empty and tests false, so the transition keeps its defaults.
template <class T> std::function<std::shared_ptr<TransitionBase>()> Make(std::function<void(T&)> set = {})
{
    return [set] {
        auto t = std::make_shared<T>();
        if (set)
            set(*t);
        return t;
    };
}

// Rows without a setter check the default inputs of their transition class, so changing a default
// there means changing the number here.
const InputsCase inputCases[] = {
    {"CircleOpening", Make<CircleOpeningTransition>([](auto& t) { t.opening = true, t.smoothstep = 0.5f; }),
     [](const Render::Material& m) {
         EXPECT_EQ(m.GetInt("_Opening"), 1);
         EXPECT_FLOAT_EQ(m.GetFloat("_Smoothstep"), 0.5f);
     }},
    {"CircleClosing", Make<CircleOpeningTransition>(),
     [](const Render::Material& m) {
         // The value 0 alone would not show that the input was written, so the property's presence
         // is checked as well.
         EXPECT_TRUE(m.HasProperty("_Opening"));
         EXPECT_EQ(m.GetInt("_Opening"), 0);
         EXPECT_FLOAT_EQ(m.GetFloat("_Smoothstep"), 0.3f);
     }},
    {"CrossHatch", Make<CrossHatchTransition>(),
     [](const Render::Material& m) { EXPECT_EQ(m.GetColor(), Color::White()); }},
    {"CrossZoom", Make<CrossZoomTransition>(),
     [](const Render::Material& m) { EXPECT_FLOAT_EQ(m.GetFloat("_Strength"), 0.4f); }},
    {"DirectionalWipe", Make<DirectionalWipeTransition>(),
     [](const Render::Material& m) {
         EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.2f);
         // The two-part direction fills x and y of the shader vector, and z and w are zero.
         EXPECT_EQ(m.GetVector("_Direction"), (Render::Vector4{1.0f, 1.0f, 0.0f, 0.0f}));
     }},
    {"DoomScreen", Make<DoomScreenTransition>(),
     [](const Render::Material& m) {
         EXPECT_EQ(m.GetInt("_BarWidth"), 10);
         EXPECT_FLOAT_EQ(m.GetFloat("_Amplitude"), 2.0f);
         EXPECT_FLOAT_EQ(m.GetFloat("_Noise"), 0.2f);
         EXPECT_FLOAT_EQ(m.GetFloat("_Frequency"), 1.0f);
     }},
    {"Dreamy", Make<DreamyTransition>(), [](const Render::Material& m) { EXPECT_EQ(m.GetColor(), Color::White()); }},
    {"FadeTextureColor", Make<FadeTextureColorTransition>(),
     [](const Render::Material& m) {
         EXPECT_EQ(m.GetColor(), Color::White());
         EXPECT_FLOAT_EQ(m.GetFloat("_ColorPhase"), 0.4f);
     }},
    {"FadeTextureFlash", Make<FadeTextureFlashTransition>([](auto& t) { t.color = Color(0.0f, 1.0f, 0.0f, 1.0f); }),
     [](const Render::Material& m) {
         EXPECT_EQ(m.GetColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
         EXPECT_FLOAT_EQ(m.GetFloat("_FlashPhase"), 0.4f);
         EXPECT_FLOAT_EQ(m.GetFloat("_FlashIntensity"), 2.0f);
         EXPECT_FLOAT_EQ(m.GetFloat("_FlashZoomEffect"), 0.5f);
     }},
    {"FadeTexture", Make<FadeTextureTransition>(),
     [](const Render::Material& m) { EXPECT_EQ(m.GetColor(), Color::White()); }},
    {"LinearBlur", Make<LinearBlurTransition>(),
     [](const Render::Material& m) { EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 0.1f); }},
    {"Wind", Make<WindTransition>(), [](const Render::Material& m) { EXPECT_FLOAT_EQ(m.GetFloat("_Size"), 0.2f); }},
};

class TransitionInputsTest : public VeilmasterTest, public ::testing::WithParamInterface<InputsCase> {};

// The shader is in place straight after the launch, but the inputs are set when the transition's
// routine begins, so a frame has to run before check may look.
TEST_P(TransitionInputsTest, ShaderIsFoundByNameAndInputsAreSetWhenItsRoutineBegins)
{
    std::shared_ptr<TransitionBase> transition = GetParam().make();
    // Closing and opening are one effect that differs in the _Opening input, so both rows expect
    // the same shader.
    const std::string effect = std::string(GetParam().name) == "CircleClosing" ? "CircleOpening" : GetParam().name;
    EXPECT_EQ(transition->ShaderName(), "Brenso/Transitions/" + effect);
    EXPECT_EQ(transition->meshForDisplay(), nullptr);
    Engine::Ref<Veilmaster> director = Start(transition);
    ASSERT_NE(material_->GetShader(), nullptr);
    EXPECT_EQ(material_->GetShader()->Name(), "Brenso/Transitions/" + effect);
    Engine::Application::RunFrames(1, Frame);
    GetParam().check(*material_);
    // Without a next scene the current one is captured as the new picture at once.
    EXPECT_EQ(material_->GetTexture("_NextTex")->Name(), "screen2");
    Engine::Application::RunFrames(40, Frame);
    EXPECT_FALSE(director);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Effects, TransitionInputsTest, ::testing::ValuesIn(inputCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Brenso::Game::Testing
