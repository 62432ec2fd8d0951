// The armature runtime without a scene: play counts, fades on layers and groups, blending,
// "complete" events, bone offsets, slot keys and the file checks.
#include "platform/skeletal/Armature.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Brenso::Skeletal;

namespace {

// root -> body -> head; the arm hangs off the body. "wave" moves the arm only, "blink" hides the
// eyes, "pose" has no length.
const char* kArmature = R"({
  "name": "Tester", "collection": "GameCollection",
  "armatures": [{
    "name": "Dummy",
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 100},
              {"name": "head", "parent": "body", "y": 50}, {"name": "arm", "parent": "body", "x": 20}],
    "slots": [{"name": "body", "bone": "body", "sprite": "B"}, {"name": "eyes", "bone": "head", "sprite": "E"}],
    "animations": [
      {"name": "walk", "duration": 1.0, "playTimes": 0,
       "bones": {"body": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 40}],
                 "arm": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 20}]}},
      {"name": "jump", "duration": 0.5, "playTimes": 2,
       "bones": {"body": [{"time": 0, "y": 0}, {"time": 0.5, "y": 100}]}},
      {"name": "wave", "duration": 1.0, "playTimes": 1,
       "bones": {"arm": [{"time": 0, "rotation": 90}, {"time": 1, "rotation": 90}]}},
      {"name": "blink", "duration": 1.0, "playTimes": 1,
       "slots": {"eyes": [{"time": 0, "visible": true}, {"time": 0.5, "visible": false}]}},
      {"name": "pose", "duration": 0, "playTimes": 1, "bones": {"head": [{"time": 0, "scaleX": 2}]}}
    ]}]})";

// Runs one small armature, parsed from the text above, by hand-fed time and without a scene. The
// fixture parses the data, builds the armature and records the animation name of each "complete"
// event. Tests start animations with Play or FadeIn, move time with Run and then read poses,
// weights, states and the recorded names. Nothing moves between those steps, so each expected
// number follows from the keys and the time that was run. The last test checks the parser alone.
struct ArmatureFixture : ::testing::Test {
    ArmatureFixture()
    {
        std::string error;
        data = ArmatureData::Parse(kArmature, 0.01f, 1.0f, &error);
        EXPECT_TRUE(data) << error;
        armature = std::make_unique<Armature>(data, *data->FindArmature("Dummy"));
        armature->AddEventListener(EventType::Complete, [this](const std::string& type, const ArmatureEvent& e) {
            EXPECT_EQ(type, "complete");
            completes.push_back(e.animationName);
        });
    }
    void Run(float seconds, float step = 0.05f)
    {
        // Time goes forward in whole steps, so 0.5 s is ten steps of 0.05. The small margin keeps
        // a rounding error in t from adding an eleventh.
        for (float t = 0; t < seconds - 1e-6f; t += step)
            armature->AdvanceTime(step);
    }
    // Gives the bone's own angle in degrees, without its parents' rotation. The name must be one
    // of the armature's bones.
    float Rotation(const char* bone) { return armature->GetBone(bone)->Pose().rotation; }
    std::shared_ptr<const ArmatureData> data;
    std::unique_ptr<Armature> armature;
    std::vector<std::string> completes;
};

TEST_F(ArmatureFixture, PlayCountsDecideWhenAStateCompletes)
{
    struct Case {
        const char* name;
        int playTimes;
        float seconds;
        int expectedPasses;
        bool completed;
    };
    // One pass of jump takes 0.5 s: after 0.9 s one pass is done and the second is under way,
    // after 1.1 s both are, and 10 s make 20 passes. "pose" has no length and completes in its
    // first step.
    const Case cases[] = {
        {"jump", Armature::OwnPlayTimes, 0.9f, 1, false}, // own count 2
        {"jump", Armature::OwnPlayTimes, 1.1f, 2, true},
        {"jump", 1, 0.6f, 1, true},
        {"jump", 3, 1.4f, 2, false},
        {"jump", 3, 1.6f, 3, true},
        {"jump", 0, 10.0f, 20, false},                    // 0 repeats without end
        {"walk", Armature::OwnPlayTimes, 5.5f, 5, false}, // own count 0
        {"pose", 1, 0.05f, 1, true},
    };
    for (const Case& c : cases) {
        // The rows share one armature and one list, so names from the row before would spoil the
        // count.
        completes.clear();
        auto state = armature->Play(c.name, c.playTimes);
        ASSERT_TRUE(state);
        Run(c.seconds);
        EXPECT_EQ(state->CurrentPlayTimes(), c.expectedPasses)
            << c.name << " x" << c.playTimes << " after " << c.seconds;
        EXPECT_EQ(state->IsCompleted(), c.completed) << c.name;
        EXPECT_EQ(state->IsPlaying(), !c.completed) << c.name;
        EXPECT_EQ(completes.size(), c.completed ? 1u : 0u) << c.name;
        if (c.completed) {
            Run(1.0f); // a completed state holds its last frame and reports nothing more
            EXPECT_EQ(completes.size(), 1u) << c.name;
        }
    }
}

TEST_F(ArmatureFixture, ACompletedStateHoldsItsLastPose)
{
    armature->Play("jump", 1);
    // Runs far beyond the single pass of 0.5 s. If the state let go at its end, the body would be
    // back at its rest height of 1.
    Run(2.0f);
    EXPECT_NEAR(armature->GetBone("body")->Pose().y, 2.0f, 1e-4f); // rest 1 + keyed 1, at scale 0.01
}

TEST_F(ArmatureFixture, FadingInBlendsOutTheStatesOfTheSameLayerAndGroup)
{
    struct Case {
        const char* group;
        int layer;
        FadeOutMode mode;
        bool walkStays;
    };
    // walk plays on layer 0 in the empty group. The default mode fades it only if both layer and
    // group match, so "sw" or layer 1 spares it. SameLayer ignores the group, All ignores both,
    // and None fades nothing.
    const Case cases[] = {
        {"", 0, FadeOutMode::SameLayerAndGroup, false}, {"sw", 0, FadeOutMode::SameLayerAndGroup, true},
        {"", 1, FadeOutMode::SameLayerAndGroup, true},  {"", 1, FadeOutMode::All, false},
        {"sw", 0, FadeOutMode::SameLayer, false},       {"", 0, FadeOutMode::None, true},
    };
    for (const Case& c : cases) {
        auto walk = armature->Play("walk");
        Run(0.5f); // body at 20 degrees
        auto jump = armature->FadeIn("jump", 0.5f, 0, c.layer, c.group, c.mode);
        ASSERT_TRUE(jump);
        EXPECT_EQ(armature->LastAnimationName(), "jump");
        EXPECT_EQ(armature->LastAnimationState(), jump);
        // Half of the 0.5 s fade: the new state has risen to 0.5 and the old one, where it is
        // fading, has dropped from 1 to 0.5.
        Run(0.25f);
        EXPECT_NEAR(jump->Weight(), 0.5f, 1e-4f);
        EXPECT_EQ(walk->IsFadingOut(), !c.walkStays) << c.group << c.layer;
        if (!c.walkStays) {
            EXPECT_NEAR(walk->Weight(), 0.5f, 1e-4f);
        }
        // At 0.75 s the fade is over. A state that has faded out is removed, so looking it up by
        // name then gives null.
        Run(0.5f);
        EXPECT_EQ(armature->GetState("walk") != nullptr, c.walkStays) << c.group << c.layer;
        EXPECT_EQ(armature->GetState("jump"), jump);
    }
}

TEST_F(ArmatureFixture, HalfwayThroughAFadeTheBoneIsHalfwayBetweenTheTwoPoses)
{
    armature->Play("wave");         // arm at 90
    armature->FadeIn("walk", 1.0f); // arm from 0 to 20 over 1 s
    Run(0.5f);
    // walk: weight 0.5, arm at 10; wave: weight 0.5 on the way out, arm at 90
    EXPECT_NEAR(Rotation("arm"), 0.5f * 10 + 0.5f * 90, 0.01f);
}

TEST_F(ArmatureFixture, AHigherLayerOverridesOnlyTheBonesItMoves)
{
    armature->Play("walk");
    // With a fade time of 0 wave has its full weight from the start, so nothing of walk's 10
    // degrees is left in the arm.
    armature->FadeIn("wave", 0.0f, 0, 1);
    Run(0.5f);
    EXPECT_NEAR(Rotation("arm"), 90.0f, 0.01f);  // layer 1 takes the arm
    EXPECT_NEAR(Rotation("body"), 20.0f, 0.01f); // layer 0 keeps the body
    EXPECT_NEAR(Rotation("head"), 0.0f, 0.01f);  // nobody moves the head
}

TEST_F(ArmatureFixture, CompleteEventsArriveInStartOrderAndListenersMayLeave)
{
    std::vector<std::string> second;
    // The token is declared first and captured by reference, because its value is known only after
    // AddEventListener has returned. The handler reads it later, during Run.
    int token = 0;
    token = armature->AddEventListener(EventType::Complete, [&](const std::string&, const ArmatureEvent& e) {
        second.push_back(e.name);
        // The listener leaves while its own event is being delivered. The fixture's listener must
        // go on receiving, as the three names below show.
        armature->RemoveEventListener(EventType::Complete, token);
    });
    // Each animation gets its own layer, so none of them fades the others out.
    armature->FadeIn("wave", 0, 1, 1);
    armature->FadeIn("blink", 0, 1, 2);
    // jump starts last but ends first, so end time comes before start order. wave and blink both
    // end at 1 s, and there the start order decides.
    armature->FadeIn("jump", 0, 1, 0); // 0.5 s
    Run(0.6f);
    EXPECT_EQ(completes, std::vector<std::string>{"jump"});
    Run(0.5f);
    EXPECT_EQ(completes, (std::vector<std::string>{"jump", "wave", "blink"}));
    EXPECT_EQ(second, std::vector<std::string>{"jump"});
    EXPECT_FALSE(armature->GetState("wave")->IsPlaying());
}

TEST_F(ArmatureFixture, AHandlerMayStartTheNextAnimation)
{
    armature->AddEventListener(EventType::Complete, [&](const std::string&, const ArmatureEvent& e) {
        // Without this check, each further completion would start walk again.
        if (!armature->GetState("walk")) {
            // The new state is added while the armature is still advancing and reporting jump. It
            // goes on layer 1 so that jump on layer 0 is not faded out, and its settings are
            // applied through the returned state.
            auto next = armature->FadeIn("walk", 0.2f, 0, 1);
            next->SetResetToPose(true);
            next->SetAutoFadeOutTime(0.1f);
        }
    });
    armature->Play("jump", 1);
    Run(0.6f);
    auto walk = armature->GetState("walk");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->ResetToPose());
    EXPECT_FLOAT_EQ(walk->AutoFadeOutTime(), 0.1f);
    EXPECT_EQ(walk->Layer(), 1);
    EXPECT_TRUE(armature->GetState("jump")); // layer 0 untouched
}

TEST_F(ArmatureFixture, AutoFadeOutRemovesACompletedState)
{
    auto wave = armature->Play("wave");
    wave->SetAutoFadeOutTime(0.2f);
    // wave ends at 1 s and its fade takes 0.2 s, so at 1.1 s it is completed but still fading. The
    // next 0.3 s go past the end at 1.2 s.
    Run(1.1f);
    EXPECT_TRUE(wave->IsCompleted());
    EXPECT_TRUE(wave->IsFadingOut());
    Run(0.3f);
    EXPECT_EQ(armature->GetState("wave"), nullptr);
    EXPECT_EQ(armature->LastAnimationState(), wave); // still readable
    // With the state gone, nothing moves the arm and it falls back from 90 degrees to its rest
    // angle.
    EXPECT_NEAR(Rotation("arm"), 0.0f, 1e-4f);
}

TEST_F(ArmatureFixture, StopPausesAndTimeScaleStretches)
{
    auto jump = armature->Play("jump", 1);
    Run(0.25f);
    jump->Stop();
    Run(1.0f);
    EXPECT_FALSE(jump->IsCompleted());
    // Stop freezes the time where it was. It does not count as completing, even though the second
    // that follows would have covered the rest of the pass.
    EXPECT_NEAR(jump->CurrentTime(), 0.25f, 1e-4f);

    struct Case {
        float scale;
        float seconds;
        bool completed;
    };
    // The scale multiplies the time fed in, and jump needs 0.5 s of its own: 0.9 s at half speed
    // gives 0.45 and 1.1 s gives 0.55, while 0.3 s at double speed gives 0.6. A scale of 0 stands
    // still.
    for (Case c : {Case{0.5f, 0.9f, false}, Case{0.5f, 1.1f, true}, Case{2.0f, 0.3f, true}, Case{0.0f, 5.0f, false}}) {
        armature->SetTimeScale(c.scale);
        auto state = armature->Play("jump", 1);
        Run(c.seconds);
        EXPECT_EQ(state->IsCompleted(), c.completed) << c.scale;
    }
}

TEST_F(ArmatureFixture, BoneOffsetRotationAddsToTheAnimatedPose)
{
    struct Case {
        float radians;
        float degrees;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.43633232f, 25.0f}, {-1.5707964f, -90.0f}, {3.1415927f, 180.0f}};
    armature->Play("walk");
    Run(0.5f); // body at 20
    Bone* body = armature->GetBone("body");
    ASSERT_NE(body, nullptr);
    for (const Case& c : cases) {
        body->SetOffsetRotation(c.radians);
        body->InvalidUpdate();
        EXPECT_TRUE(body->NeedsUpdate());
        // A step of zero recomputes the marked bone and clears the mark. The animation stays at
        // 0.5 s, so the body's base angle remains 20 in every row.
        armature->AdvanceTime(0);
        EXPECT_FALSE(body->NeedsUpdate());
        // A new offset replaces the last one and does not add to it. The sum is not wrapped
        // either: the last row expects 20 + 180 = 200.
        EXPECT_NEAR(body->Pose().rotation, 20.0f + c.degrees, 1e-3f) << c.radians;
        EXPECT_NEAR(Rotation("arm"), 10.0f, 1e-3f); // children keep their own local pose
    }
    EXPECT_EQ(armature->GetBone("nope"), nullptr);
}

TEST_F(ArmatureFixture, SlotKeysShowAndHide)
{
    // Visibility is asked by index, so the name is first looked up in the parsed data.
    int eyes = data->FindArmature("Dummy")->SlotIndex("eyes");
    EXPECT_TRUE(armature->SlotVisible(eyes));
    armature->Play("blink");
    Run(0.25f);
    EXPECT_TRUE(armature->SlotVisible(eyes));
    // Now at 0.75 s, past the key at 0.5 s that hides the eyes.
    Run(0.5f);
    EXPECT_FALSE(armature->SlotVisible(eyes));
    armature->Play("walk"); // does not key the eyes: back to the file's default
    armature->AdvanceTime(0);
    EXPECT_TRUE(armature->SlotVisible(eyes));
}

TEST_F(ArmatureFixture, UnknownAnimationsChangeNothing)
{
    armature->Play("walk");
    // An unknown name gives null, and the running state and the last name stay as they were,
    // although a known animation would have replaced them.
    EXPECT_EQ(armature->Play("NhayTaiCho"), nullptr);
    EXPECT_EQ(armature->FadeIn("NhayTaiCho", 0.5f, 1, 1, "sw"), nullptr);
    EXPECT_EQ(armature->LastAnimationName(), "walk");
    EXPECT_TRUE(armature->GetState("walk")->IsPlaying());
    EXPECT_FLOAT_EQ(armature->AnimationDuration("jump"), 0.5f);
    EXPECT_FLOAT_EQ(armature->AnimationDuration("NhayTaiCho"), 0.0f);
}

TEST_F(ArmatureFixture, TheArmatureScaleScalesPositionsOnly)
{
    // The file says 100 and 20, and the scale of 0.01 makes them 1 and 0.2. The rest pose can be
    // read before any time has passed.
    EXPECT_NEAR(armature->GetBone("body")->Pose().y, 1.0f, 1e-6f);
    EXPECT_NEAR(armature->GetBone("arm")->Pose().x, 0.2f, 1e-6f);
    armature->Play("pose");
    armature->AdvanceTime(0.01f);
    // The keyed factor of 2 must come through as it is; scaled like a position it would be 0.02.
    EXPECT_FLOAT_EQ(armature->GetBone("head")->Pose().scaleX, 2.0f);
}

TEST(ArmatureData, BrokenFilesAreRefusedWithAReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // A bone's parent must be listed before the bone itself, so a name that appears later or not
    // at all gets the same refusal.
    const Case cases[] = {
        {"not json", "parse"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": []}]})", "no bones"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b", "parent": "later"}]}]})",
         "unknown or later parent"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b"}, {"name": "b"}]}]})", "twice"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b", "x": "far"}]}]})", "not a number"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "slots": [{"name": "s", "bone": "c"}]}]})",
         "unknown bone"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "animations": [{"name": "run", "duration": 1, "bones": {"leg": []}}]}]})",
         "unknown bone leg"},
        {R"({"name": "X", "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "animations": [{"name": "run", "duration": -1}]}]})",
         "negative"},
    };
    for (const Case& c : cases) {
        // A fresh text for each row, so that the reason left by one row cannot satisfy the next.
        std::string error;
        EXPECT_EQ(ArmatureData::Parse(c.text, 1, 1, &error), nullptr) << c.text;
        // Looks for a fragment only, so the rest of the message may be reworded freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
