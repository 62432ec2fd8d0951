// Tweens bound to a sprite's own scale and opacity, and the tweens that cannot be bound.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/SpriteTweenExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::Utils {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tween::TweenAction;

// Gives each test a scene object with a sprite on it and a tween engine of its own. Tween time
// moves through the engine's Advance calls, so these tests run no frames and the halfway values
// are exact.
class SpriteTweenExtensionTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        object = GameObject::Create("sprite");
        sprite = object->AddComponent<Toolkit::Sprite>();
        // The three scale axes differ from one another, so a tween that writes to the wrong axis
        // shows up in the comparison.
        sprite->SetScale({2, 3, 4});
        sprite->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    }

    GameObject* object = nullptr;
    Toolkit::Sprite* sprite = nullptr;
    Tween::TweenEngine engine;
};

TEST_F(SpriteTweenExtensionTest, EachActionMovesTheSpritesOwnValueFromWhereItIs)
{
    struct Case {
        const char* name;
        TweenAction action;
        // These are midpoints between the sprite's start and 1: x goes 2 to 1.5, y 3 to 2, z 4 to
        // 2.5. The plain scale action drives x and y with a single value that starts from x, which
        // is why its y is 1.5 and not 2, and it leaves z at 4.
        Vector3 halfwayScale;
        float halfwayAlpha;
    };
    // Every tween runs toward 1 over one second and is looked at after half of it.
    const std::vector<Case> cases = {
        {"scale", TweenAction::Scale, {1.5f, 1.5f, 4}, 0.5f}, {"scale x", TweenAction::ScaleX, {1.5f, 3, 4}, 0.5f},
        {"scale y", TweenAction::ScaleY, {2, 2, 4}, 0.5f},    {"scale z", TweenAction::ScaleZ, {2, 3, 2.5f}, 0.5f},
        {"alpha", TweenAction::Alpha, {2, 3, 4}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ran its tween to the end, so scale and colour are put back before the
        // next one reads its start from them.
        sprite->SetScale({2, 3, 4});
        sprite->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        // No tween here passes through -1, so the value survives only if the callback is never
        // called.
        float lastCallback = -1;
        Tween::TweenAnimation& tween = engine.Add(object, c.action, {1, 1, 1}, 1.0f);
        const int id = tween.Id(); // the engine frees a finished tween
        // Registered before setSprite, so that the test can see the binding take its place.
        tween.SetOnUpdate([&](float v) { lastCallback = v; });
        EXPECT_EQ(&SpriteTweenExtension::setSprite(tween, sprite), &tween);
        engine.Advance(0.5f);
        EXPECT_EQ(sprite->GetScale(), c.halfwayScale);
        EXPECT_FLOAT_EQ(sprite->GetColor().a, c.halfwayAlpha);
        EXPECT_FLOAT_EQ(sprite->GetColor().r, 0.2f) << "the colour keeps its other channels";
        EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "the object's transform is left alone";
        EXPECT_EQ(lastCallback, -1) << "the tween's own callback is replaced";
        // Half a second plus one second exceeds the one-second duration, so the tween must have
        // finished and left the engine.
        engine.Advance(1.0f);
        EXPECT_FALSE(engine.IsTweening(id));
    }
}

TEST_F(SpriteTweenExtensionTest, WithoutASpriteGivenTheTweensObjectLendsItsOwn)
{
    // ScaleX reads the x of the target alone: the zeros given for y and z must not reach the
    // sprite, whose scale goes from (2, 3, 4) to (4, 3, 4).
    Tween::TweenAnimation& tween = engine.Add(object, TweenAction::ScaleX, {4, 0, 0}, 1.0f);
    SpriteTweenExtension::setSprite(tween).SetEase(Tween::Ease::Linear);
    engine.Advance(1.0f);
    EXPECT_EQ(sprite->GetScale(), Vector3(4, 3, 4));
}

TEST_F(SpriteTweenExtensionTest, TweensThatCannotDriveASpriteAreRefusedAndLeftAsTheyWere)
{
    GameObject* bare = GameObject::Create("bare");
    struct Case {
        const char* name;
        GameObject* tweenObject;
        TweenAction action;
        bool giveSprite;
        // A fragment looked for inside the exception's text, not the whole message.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no sprite given", object, TweenAction::Alpha, false, "no sprite"},
        {"a tween without an object", nullptr, TweenAction::Value, false, "no scene object"},
        {"an object without a sprite", bare, TweenAction::Scale, false, "bare has no sprite"},
        {"a move tween", object, TweenAction::MoveX, true, "MoveX"},
        {"a rotation", object, TweenAction::RotateAround, true, "RotateAround"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween::TweenAnimation& tween = engine.Add(c.tweenObject, c.action, {7, 0, 0}, 1.0f);
        try {
            // Three ways of calling are covered: with the sprite, with an explicit null, and with
            // the tween alone, where the sprite is sought on the tween's own object. The name is
            // compared as a std::string because comparing two char pointers would compare
            // addresses.
            if (c.giveSprite)
                SpriteTweenExtension::setSprite(tween, sprite);
            else if (c.name == std::string("no sprite given"))
                SpriteTweenExtension::setSprite(tween, nullptr);
            else
                SpriteTweenExtension::setSprite(tween);
            // Reached when setSprite returns normally. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(tween.Action(), c.action) << "the tween is unchanged";
        // Takes the refused tween out of the engine before the next case adds its own.
        engine.Cancel(tween.Id());
    }
    // The engine is never advanced in this test, so a changed scale could come only from setSprite
    // writing before it refused.
    EXPECT_EQ(sprite->GetScale(), Vector3(2, 3, 4));
}

TEST_F(SpriteTweenExtensionTest, ASpriteDestroyedBeforeTheTweenEndsIsLeftAlone)
{
    // The tween sits on another object than the sprite, so destroying the sprite does not take the
    // tween with it.
    GameObject* other = GameObject::Create("driver");
    Tween::TweenAnimation& tween = engine.Add(other, TweenAction::Alpha, {0, 0, 0}, 1.0f);
    SpriteTweenExtension::setSprite(tween, sprite);
    engine.Advance(0.25f);
    Engine::DestroyImmediate(sprite);
    // The two steps add up to half of the one-second duration, so the tween is still running and
    // the reference to it can still be used below.
    engine.Advance(0.25f); // must not write into the destroyed sprite
    EXPECT_TRUE(engine.IsTweening(tween.Id())) << "the tween belongs to its own object";
}

} // namespace
} // namespace Brenso::Game::Utils
