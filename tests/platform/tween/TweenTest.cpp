// Tweens on real scene objects: easing values, passes and ping-pong, ids, cancelling, inactive and
// destroyed objects, and the frame loop driving the main engine.
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Brenso;
using namespace Brenso::Tween;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Checks easing curves as plain functions, and tweens by their effect on scene objects. Add
// returns the new tween so that settings can be chained onto it, and Advance moves time on, writes
// the values and fires callbacks. The fixture has its own engine that only the test advances,
// which makes elapsed times exact. The shared main engine is the one the frame loop drives, and
// TearDown empties it before the scene is shut down so that no tween carries over into another
// test.
struct TweenFixture : ::testing::Test {
    void SetUp() override
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        Engine::Application::Init(options);
        object = GameObject::Create("tweened");
    }
    void TearDown() override
    {
        TweenEngine::Main().CancelAll();
        Engine::Application::Shutdown();
    }
    float X() const { return object->GetTransform().LocalPosition().x; }
    TweenEngine engine; // advanced by hand
    GameObject* object = nullptr;
};

TEST(Easing, ValuesAtKnownPoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The Back curves leave the 0 to 1 range on purpose: InBack at 0.5 is 0.25 x (2.70158 x 0.5 -
    // 1.70158) = -0.0877, and OutBack mirrors it to 1.0877. InExpo at 0.5 is 2 to the power -5, or
    // 0.03125. The last two rows show that time outside 0 to 1 is clamped before the curve is
    // applied.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.785398163f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::Linear, -1.0f, 0.0f},
        {Ease::Linear, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // The loop relies on Linear being the first enumerator, InOutBounce the last, and the values
    // between them having no gaps. A curve added after InOutBounce would not be covered.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(Ease(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Evaluate(Ease(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST_F(TweenFixture, MovesLocallyAndCompletesOnceAtTheExactEnd)
{
    int completions = 0;
    object->GetTransform().SetLocalPosition({1, 2, 3});
    engine.Add(object, TweenAction::MoveLocal, {3, 6, 3}, 1.0f).SetOnComplete([&] { ++completions; });
    engine.Advance(0.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 4.0f);
    // The total is now 1.2 s for a 1 s tween. The comparison that follows is exact, because the
    // final value must be the target itself and not an overshoot.
    engine.Advance(0.7f);
    EXPECT_EQ(object->GetTransform().LocalPosition(), (Vector3{3, 6, 3}));
    // Advancing once more shows that the finished tween is gone and cannot complete a second time.
    engine.Advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Count(), 0);
}

TEST_F(TweenFixture, SingleAxisTweensLeaveTheOtherAxesAlone)
{
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    // Passing false keeps the local position instead of the world position. With the parent at x =
    // 10 and the local x set to 1, the world x starts at 11.
    object->GetTransform().SetParent(&parent->GetTransform(), false);
    object->GetTransform().SetLocalPosition({1, 1, 0});
    engine.Add(object, TweenAction::MoveX, {14, 0, 0}, 1.0f); // world x: 11 -> 14
    // Single-axis actions take their target from the x component, whichever axis they drive. The 3
    // given here ends up in the y scale, and the zeros are not applied to the other axes.
    engine.Add(object, TweenAction::ScaleY, {3, 0, 0}, 1.0f);
    engine.Advance(1.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, 14.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 1.0f);
    EXPECT_EQ(object->GetTransform().LocalScale(), (Vector3{1, 3, 1}));
}

TEST_F(TweenFixture, PassesRestartAndPingPong)
{
    struct Case {
        int passes;
        LoopType type;
        std::vector<std::pair<float, float>> timeToX;
        bool completes;
    };
    // Times are counted from the start of the tween. With PingPong, odd passes run backward: at
    // 1.25 the second pass is a quarter done, so x is 1 - 0.25 = 0.75. Two passes therefore end at
    // the start value 0 and three at the target 1. At 40.5 an endless tween is in a forward pass
    // again, giving 0.5.
    const Case cases[] = {
        {1, LoopType::Restart, {{0.5f, 0.5f}, {1.0f, 1.0f}}, true},
        {2, LoopType::Restart, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.0f, 1.0f}}, true},
        {2, LoopType::PingPong, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.0f, 0.0f}}, true},
        {3, LoopType::PingPong, {{1.5f, 0.5f}, {2.25f, 0.25f}, {3.0f, 1.0f}}, true},
        {TweenAnimation::Forever, LoopType::PingPong, {{1.5f, 0.5f}, {3.25f, 0.75f}, {40.5f, 0.5f}}, false},
        {TweenAnimation::Forever, LoopType::Restart, {{2.25f, 0.25f}, {10.5f, 0.5f}}, false},
    };
    for (const Case& c : cases) {
        // The previous case has moved the object, so it goes back to 0 before the new tween is
        // added.
        object->GetTransform().SetLocalPosition({0, 0, 0});
        bool completed = false;
        engine.Add(object, TweenAction::MoveLocalX, {1, 0, 0}, 1.0f).SetLoops(c.passes, c.type).SetOnComplete([&] {
            completed = true;
        });
        float now = 0;
        for (auto [time, x] : c.timeToX) {
            // Advance takes a step, not a point in time, so the time already passed is subtracted.
            engine.Advance(time - now);
            now = time;
            EXPECT_NEAR(X(), x, 1e-4f) << c.passes << " passes at " << time;
        }
        EXPECT_EQ(completed, c.completes) << c.passes;
        // Endless tweens would otherwise keep writing the same x during the next case.
        engine.CancelAll();
    }
}

TEST_F(TweenFixture, EasedPingPongRetracesTheCurve)
{
    engine.Add(object, TweenAction::ScaleX, {1.1f, 0, 0}, 0.5f).SetEase(Ease::InOutBack).SetLoopPingPong();
    // A quarter of the 0.5 s pass gives an eased value of about -0.0997. Over the distance from 1
    // to 1.1 that is a scale of about 0.990.
    engine.Advance(0.125f);
    float out = object->GetTransform().LocalScale().x;
    engine.Advance(0.75f); // 0.875: the way back, at the mirrored point
    EXPECT_NEAR(object->GetTransform().LocalScale().x, out, 1e-5f);
    EXPECT_LT(out, 1.0f); // in-out-back dips below the start first
}

TEST_F(TweenFixture, IdsAreUniqueAndNeverReused)
{
    std::set<int> ids;
    for (int i = 0; i < 5; ++i) {
        TweenAnimation& t = engine.Add(object, TweenAction::MoveLocalX, {1, 0, 0}, 0.1f);
        EXPECT_TRUE(ids.insert(t.Id()).second);
        EXPECT_TRUE(engine.IsTweening(t.Id()));
    }
    // The set is sorted, so its last element is the highest id handed out so far.
    int last = *ids.rbegin();
    engine.Advance(1.0f);
    for (int id : ids)
        EXPECT_FALSE(engine.IsTweening(id));
    TweenEngine other; // ids are shared between engines
    EXPECT_GT(other.Add(nullptr, TweenAction::Value, {1, 0, 0}, 1).Id(), last);
    // The other engine's tween has already taken an id above last, so this one must lie beyond
    // last + 1. Separate counters for each engine would fail here.
    EXPECT_GT(engine.Add(object, TweenAction::Value, {1, 0, 0}, 1).Id(), last + 1);
}

TEST_F(TweenFixture, CancelStopsOnlyWhatItNamesAndReportsNothing)
{
    GameObject* spinner = GameObject::Create("spinner");
    int completions = 0;
    auto done = [&] { ++completions; };
    int a = engine.Add(object, TweenAction::MoveLocalX, {1, 0, 0}, 1).SetOnComplete(done).Id();
    int b = engine.Add(object, TweenAction::ScaleX, {2, 0, 0}, 1).SetOnComplete(done).Id();
    int c = engine.Add(spinner, TweenAction::RotateAround, {-360, 0, 0}, 2.5f).SetFrom(0.0f).SetOnComplete(done).Id();

    engine.Cancel(spinner, a); // not spinner's tween: nothing happens
    EXPECT_TRUE(engine.IsTweening(a));
    engine.Cancel(spinner, c);
    EXPECT_FALSE(engine.IsTweening(c));
    EXPECT_TRUE(engine.IsTweening(object));
    engine.Advance(0.5f);
    // Cancelling by object alone stops both the move and the scale, whereas the form with an id
    // also requires the tween to belong to that object.
    engine.Cancel(object);
    EXPECT_FALSE(engine.IsTweening(a));
    EXPECT_FALSE(engine.IsTweening(b));
    float stoppedAt = X();
    engine.Advance(1.0f);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    // Cancelling is not completing: the callback does not run for any of the three.
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, KeepsRunningOnAnInactiveObjectAndEndsWithADestroyedOne)
{
    bool completed = false;
    object->SetActive(false);
    engine.Add(object, TweenAction::MoveLocalX, {4, 0, 0}, 1.0f);
    engine.Advance(0.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f);

    GameObject* doomed = GameObject::Create("doomed");
    int id = engine.Add(doomed, TweenAction::MoveLocalX, {4, 0, 0}, 1.0f).SetOnComplete([&] { completed = true; }).Id();
    // The object goes away with its tween still registered. The next Advance has to drop the tween
    // without running its completion callback, although its full duration has passed.
    Engine::DestroyImmediate(doomed);
    engine.Advance(2.0f);
    EXPECT_FALSE(engine.IsTweening(id));
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, RotationAboutAnAxisTurnsSmoothlyForever)
{
    TweenAnimation& spin = engine.Add(object, TweenAction::RotateAround, {-360, 0, 0}, 2.5f)
                               .SetFrom(0.0f)
                               .SetRepeat(TweenAnimation::Forever);
    (void)spin;
    struct Step {
        float dt;
        float z;
    };
    // A turn of -360 degrees in 2.5 s is -90 degrees every 0.625 s, which reads as 270, then 180,
    // then 0. The last step is a whole turn and must land on the same angle across the restart.
    const Step steps[] = {{0.625f, 270}, {0.625f, 180}, {1.25f, 0}, {0.625f, 270}, {2.5f, 270}};
    for (const Step& s : steps) {
        engine.Advance(s.dt);
        float z = object->GetTransform().LocalEulerAngles().z;
        float diff = std::fmod(std::abs(z - s.z), 360.0f);
        // Angles are compared around the circle: 359.99 against 0 differs by 0.01, not by 359.99.
        EXPECT_NEAR(std::min(diff, 360.0f - diff), 0.0f, 0.05f) << z << " vs " << s.z;
    }
}

// Stands in for a drawable component. The engine is given only the object and has to find this
// interface among its components.
struct FakeSprite : Engine::Component, AlphaTarget {
    float alpha = 1;
    float TweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

TEST_F(TweenFixture, AlphaDrivesTheObjectsAlphaTarget)
{
    auto* sprite = object->AddComponent<FakeSprite>();
    std::vector<float> seen;
    engine.Add(object, TweenAction::Alpha, {0, 0, 0}, 1.0f).SetOnUpdate([&](float a) { seen.push_back(a); });
    engine.Advance(0.25f);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.75f);
    engine.Advance(1.0f);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.0f);
    // The update callback gets the current alpha once for each Advance, including the step that
    // ends the tween, where it is exactly 0.
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.0f}));

    GameObject* plain = GameObject::Create("plain"); // no alpha target: harmless
    engine.Add(plain, TweenAction::Alpha, {0, 0, 0}, 1.0f);
    engine.Advance(2.0f);
}

TEST_F(TweenFixture, CallbackReplacementAndDelay)
{
    std::vector<float> values;
    TweenAnimation& t = engine.Add(object, TweenAction::ScaleX, {2, 0, 0}, 1.0f).SetDelay(0.5f);
    // From here on the values go to the callback instead of the x scale, which is why the object's
    // scale is still one at the end.
    t.SetFrom(1.0f).ReplaceWithCallback([&](float v) { values.push_back(v); });
    engine.Advance(0.25f);
    EXPECT_TRUE(values.empty());
    // The total is 1.0 s, of which 0.5 s is delay, so the tween is halfway from 1 to 2 and reports
    // 1.5. The step spent wholly inside the delay reported nothing.
    engine.Advance(0.75f); // 0.5 s past the delay
    engine.Advance(1.0f);
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(TweenFixture, TheFrameLoopDrivesTheMainEngine)
{
    bool completed = false;
    // Tweens adds to the main engine, so no Advance call is needed: running frames moves it on.
    int id = Tweens::MoveLocalX(object, 1.0f, 0.5f).SetOnComplete([&] { completed = true; }).Id();
    EXPECT_TRUE(Tweens::IsTweening(id));
    Engine::Application::RunFrames(3, 0.1f);
    // After 0.3 s of 0.5 s only the bounds are checked, which keeps the test independent of the
    // exact position. Five more frames take the total to 0.8 s, well past the end.
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 1.0f);
    Engine::Application::RunFrames(5, 0.1f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(id));
}

} // namespace
