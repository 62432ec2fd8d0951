// The rope art kept from a lay-out that changed nothing must still follow every change of what
// the lay-out reads: the platform, the anchor, the art itself and the transforms above it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/model/RopeArt.h"
#include "platform/engine/GameObject.h"

using namespace Brenso;
using namespace Brenso::Game::Model;

namespace {

// A rope's art below a parent of its own, the platform hanging to the side of its anchor.
struct Rope {
    Engine::GameObject* parent = Engine::GameObject::Create("Ropes");
    Engine::GameObject* art = Engine::GameObject::Create("Rope");
    Engine::Vector3 platform{1.5f, -2.0f, 0.0f};
    Engine::Vector3 anchor{0.25f, 3.0f, 0.0f};

    // Tilted, the art's angles read back after a lay-out are not quite those it was given.
    explicit Rope(bool tilted = false)
    {
        parent->GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
        if (tilted)
            parent->GetTransform().SetEulerAngles({0.0f, 0.0f, 10.0f});
        art->GetTransform().SetParent(&parent->GetTransform(), false);
        art->GetTransform().SetLocalEulerAngles({0.0f, tilted ? 20.0f : 0.0f, 5.0f});
    }
};

void ExpectSamePose(const Engine::Transform& kept, const Engine::Transform& fresh, const char* what)
{
    const Engine::Vector3 keptAt = kept.LocalPosition(), freshAt = fresh.LocalPosition();
    const Engine::Quaternion keptTurn = kept.LocalRotation(), freshTurn = fresh.LocalRotation();
    EXPECT_EQ(std::memcmp(&keptAt, &freshAt, sizeof keptAt), 0) << what;
    EXPECT_EQ(std::memcmp(&keptTurn, &freshTurn, sizeof keptTurn), 0) << what;
}

TEST(RopeArt, FollowsEveryChangeAfterItSettled)
{
    const struct {
        const char* what;
        std::function<void(Rope&)> change;
    } cases[] = {
        {"nothing", [](Rope&) {}},
        {"platform swung",
         [](Rope& r) {
             r.platform = {2.5f, -1.0f, 0.0f};
         }},
        {"anchor moved",
         [](Rope& r) {
             r.anchor = {-1.0f, 4.0f, 0.0f};
         }},
        {"art placed by hand",
         [](Rope& r) {
             r.art->GetTransform().SetLocalPosition({7.0f, 7.0f, 1.0f});
         }},
        {"art turned by hand",
         [](Rope& r) {
             r.art->GetTransform().SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
         }},
        {"parent moved",
         [](Rope& r) {
             r.parent->GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
         }},
        {"parent turned",
         [](Rope& r) {
             r.parent->GetTransform().SetEulerAngles({0.0f, 0.0f, -35.0f});
         }},
    };
    for (const auto& c : cases) {
        // The same history twice: one rope keeps its lay-out, the other is laid out anew each time.
        Rope kept, fresh;
        RopeArt keeping;
        for (int i = 0; i < 4; ++i) {
            keeping.Follow(kept.art->GetTransform(), kept.platform, kept.anchor);
            RopeArt().Follow(fresh.art->GetTransform(), fresh.platform, fresh.anchor);
        }
        c.change(kept);
        c.change(fresh);
        keeping.Follow(kept.art->GetTransform(), kept.platform, kept.anchor);
        RopeArt().Follow(fresh.art->GetTransform(), fresh.platform, fresh.anchor);
        ExpectSamePose(kept.art->GetTransform(), fresh.art->GetTransform(), c.what);
    }
}

TEST(RopeArt, LaysOutAnotherArtItIsGiven)
{
    // Two arts with the same history, each at rest at its own platform: their stamps and their
    // parents' versions agree, only the art itself tells them apart.
    Rope first, second, fresh;
    second.platform = fresh.platform = {-2.0f, -1.0f, 0.0f};
    RopeArt keeping, other, another;
    for (int i = 0; i < 4; ++i) {
        keeping.Follow(first.art->GetTransform(), first.platform, first.anchor);
        other.Follow(second.art->GetTransform(), second.platform, second.anchor);
        another.Follow(fresh.art->GetTransform(), fresh.platform, fresh.anchor);
    }
    keeping.Follow(second.art->GetTransform(), first.platform, first.anchor);
    another.Follow(fresh.art->GetTransform(), first.platform, first.anchor);
    ExpectSamePose(second.art->GetTransform(), fresh.art->GetTransform(), "the second art");
}

TEST(RopeArt, LaysOutAgainWhileALayOutMovesTheArt)
{
    Rope kept(true), fresh(true);
    RopeArt keeping;
    for (int i = 0; i < 6; ++i) {
        keeping.Follow(kept.art->GetTransform(), kept.platform, kept.anchor);
        RopeArt().Follow(fresh.art->GetTransform(), fresh.platform, fresh.anchor);
        ExpectSamePose(kept.art->GetTransform(), fresh.art->GetTransform(), "a tilted art");
    }
}

} // namespace
