// Transforms, resource roots and async loads, the dispatcher, time and fixed steps.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Brenso::Engine {

namespace {
// Checks transforms, activation, resource loading, posted calls and fixed steps against the
// running engine, and the quaternion arithmetic without it. Many tests are tables of named changes
// applied one after another to the same objects, so a row starts from what the earlier rows left,
// and moving or removing one can change what a later row proves. The tests of kept values compare
// them with values computed afresh, often bit by bit, so that a stale one shows.
class ServicesTest : public Testing::EngineFixture {};

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(ServicesTest, TransformComposesTranslateRotateScaleThroughParents)
{
    GameObject* parent = GameObject::Create("parent");
    Transform& p = parent->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", &p);
    Transform& c = child->GetTransform();
    c.SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
    // the parent's 10 to (10, 2, 0).
    ExpectNear(c.Position(), {10, 2, 0});
    ExpectNear(c.LossyScale(), {2, 2, 1});
    ExpectNear(p.InverseTransformPoint(c.Position()), {1, 0, 0});
    EXPECT_NEAR(c.EulerAngles().z, 90.0f, 1e-3f);

    c.SetParent(nullptr); // world pose kept
    ExpectNear(c.Position(), {10, 2, 0});
    // Without a parent, the local scale has to carry what the parent gave before.
    ExpectNear(c.LocalScale(), {2, 2, 1});
    c.SetParent(&p, false); // local pose kept
    // The local values are taken over unchanged, so this time the child jumps in world space.
    ExpectNear(c.LocalPosition(), {10, 2, 0});
    p.SetParent(&c); // a cycle is refused
    EXPECT_EQ(p.Parent(), nullptr);
    EXPECT_EQ(p.Find("child"), &c);
    // A path with one missing part gives null, not the part that was found.
    EXPECT_EQ(p.Find("child/none"), nullptr);
}

// A kept world matrix (and its inverse) is dropped by every change above it: after each change,
// the matrices are bit for bit those composed afresh from the local poses.
TEST_F(ServicesTest, KeptWorldMatricesFollowEveryChangeAboveThem)
{
    // The chain is top, middle, child; other is a separate root that the child moves to and back
    // from.
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->GetTransform());
    GameObject* other = GameObject::Create("other");
    GameObject* child = GameObject::Create("child", &middle->GetTransform());
    Transform& t = top->GetTransform();
    Transform& m = middle->GetTransform();
    Transform& o = other->GetTransform();
    Transform& c = child->GetTransform();
    t.SetPosition({1, 2, 0});
    m.SetLocalPosition({0.5f, 0, 0});
    o.SetPosition({-3, 0, 0});
    o.SetLocalEulerAngles({0, 0, 30});
    c.SetLocalPosition({0, 1, 0});

    // Built from the local pose alone, so it does not depend on a matrix the transform has kept.
    auto local = [](const Transform& x) {
        return Matrix4x4::TRS(x.LocalPosition(), x.LocalRotation(), x.LocalScale());
    };
    // From the root down, as the parent's world matrix times the local one.
    std::function<Matrix4x4(const Transform&)> fresh = [&](const Transform& x) {
        // The grouping matters: float products depend on the order in which they are multiplied,
        // so composing from the child upwards could differ in the last bits.
        return x.Parent() ? fresh(*x.Parent()) * local(x) : local(x);
    };
    auto same = [](const Matrix4x4& a, const Matrix4x4& b) {
        // Compares bytes because == treats 0 and -0 as equal and would hide a difference in sign.
        return std::memcmp(a.Data(), b.Data(), sizeof(float) * 16) == 0;
    };

    // The rows build on each other: the move of the new parent, for instance, tests the child only
    // because the row before put it there.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the top moves",
         [&] {
             t.SetLocalPosition({4, -1, 0});
         }},
        {"the middle turns",
         [&] {
             m.SetLocalEulerAngles({0, 0, 45});
         }},
        {"the top scales",
         [&] {
             t.SetLocalScale({2, 3, 1});
         }},
        {"the middle is placed in world space",
         [&] {
             m.SetPosition({7, 7, 0});
         }},
        {"the top turns in world space", [&] { t.SetRotation(Quaternion::Euler(0, 0, -20)); }},
        {"the child moves under another parent", [&] { c.SetParent(&o); }},
        {"the new parent moves",
         [&] {
             o.SetLocalPosition({0, 5, 0});
         }},
        {"the child's local pose is kept under the middle", [&] { c.SetParent(&m, false); }},
        {"the middle leaves the top", [&] { m.SetParent(nullptr, false); }},
        {"the middle goes back under the top", [&] { m.SetParent(&t); }},
        {"the top is given the pose it has, then moves",
         [&] {
             // Writes back the values already held and then reads the matrix, so that a kept one
             // exists when the real move comes and has to be dropped.
             t.SetLocalPosition(t.LocalPosition());
             t.SetLocalRotation(t.LocalRotation());
             t.SetLocalScale(t.LocalScale());
             (void)c.LocalToWorldMatrix();
             t.SetLocalPosition({-2, 0, 0});
         }},
        {"the top's -0 differs from its 0",
         [&] {
             t.SetLocalPosition({-0.0f, 0, 0});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(same(c.LocalToWorldMatrix(), fresh(c))); // kept before the change
        // Reading the inverse here makes the transform work it out before the change, so a stale
        // inverse can be caught afterwards.
        ASSERT_TRUE(same(m.WorldToLocalMatrix(), fresh(m).Inverse()));
        change();
        EXPECT_TRUE(same(c.LocalToWorldMatrix(), fresh(c)));
        EXPECT_TRUE(same(m.LocalToWorldMatrix(), fresh(m)));
        EXPECT_TRUE(same(m.WorldToLocalMatrix(), fresh(m).Inverse()));
        // Both the world matrix and its inverse are checked on the child, as dropping one does not
        // prove that the other was dropped.
        EXPECT_TRUE(same(c.WorldToLocalMatrix(), fresh(c).Inverse()));
    }
}

TEST_F(ServicesTest, TheLocalStampMovesWithEveryLocalChangeAndNothingElse)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* other = GameObject::Create("other");
    GameObject* object = GameObject::Create("object", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& x = object->GetTransform();
    x.SetLocalPosition({1, 2, 3});
    x.SetLocalEulerAngles({0, 0, 10});
    p.SetPosition({5, 0, 0});
    const Vector3 there{4, 2, 3}, far{9, 9, 0}, twice{2, 2, 1}, turned{0, 0, 30}, turnedMore{0, 0, 50};
    const Quaternion spun = Quaternion::Euler(0, 0, 20);
    // Depends on an earlier row: the world position with depth 0 leaves the local z at 0. Since 0
    // == -0, a setter that compared with == would take this for no change.
    auto negativeZeroDepth = [&] {
        Vector3 v = x.LocalPosition();
        v.z = -0.0f; // was 0
        x.SetLocalPosition(v);
    };
    // A row that expects the stamp to move must set something other than what the earlier rows
    // left, or it would prove nothing.
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"local position", [&] { x.SetLocalPosition(there); }, true},
        {"local rotation", [&] { x.SetLocalRotation(spun); }, true},
        {"local euler angles", [&] { x.SetLocalEulerAngles(turned); }, true},
        {"local scale", [&] { x.SetLocalScale(twice); }, true},
        {"world position", [&] { x.SetPosition(far); }, true},
        {"world rotation", [&] { x.SetRotation(Quaternion::Euler(0, 0, 40)); }, true},
        {"world euler angles", [&] { x.SetEulerAngles(turnedMore); }, true},
        {"a -0 for a 0", negativeZeroDepth, true},
        {"another parent, local pose kept", [&] { x.SetParent(&other->GetTransform(), false); }, true},
        {"no parent, world pose kept", [&] { x.SetParent(nullptr); }, true},
        {"the same local pose again",
         [&] {
             // Values equal to the held ones must leave the stamp alone, so that whoever compares
             // stamps sees no change where there was none.
             x.SetLocalPosition(x.LocalPosition());
             x.SetLocalRotation(x.LocalRotation());
             x.SetLocalScale(x.LocalScale());
         },
         false},
        {"the same parent again", [&] { x.SetParent(x.Parent()); }, false},
        {"the parent moves (its world version tells)", [&] { p.SetPosition(there); }, false},
        {"the world pose read", [&] { (void)x.Position(), (void)x.EulerAngles(), (void)x.LocalToWorldMatrix(); },
         false},
    };
    for (const auto& c : cases) {
        const std::uint32_t before = x.LocalStamp();
        c.change();
        // Asks only whether the stamp differs, so one change may move it by more than one.
        EXPECT_EQ(x.LocalStamp() != before, c.moves) << c.what;
    }
}

// The count of watched changes moves with every change to a watched transform's world pose, the
// ones made above it included, and with nothing that leaves that pose alone.
TEST_F(ServicesTest, WatchedWorldChangesCountEveryMoveOfAWatchedPoseAndNothingElse)
{
    // The chain is top, middle, watched, below. moving hangs beside the chain under top, and other
    // is a separate root.
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->GetTransform());
    GameObject* watched = GameObject::Create("watched", &middle->GetTransform());
    GameObject* below = GameObject::Create("below", &watched->GetTransform());
    GameObject* moving = GameObject::Create("moving", &top->GetTransform());
    GameObject* other = GameObject::Create("other");
    Transform& t = top->GetTransform();
    Transform& m = middle->GetTransform();
    Transform& w = watched->GetTransform();
    // Only this transform is watched, so moves of below and moving, which leave its pose alone,
    // must not count.
    w.WatchWorld();
    // The order carries the test: once the middle hangs under other, a move of other counts and a
    // move of the top no longer does.
    const struct {
        const char* what;
        std::function<void()> change;
        bool counts;
    } cases[] = {
        {"the watched one moves",
         [&] {
             w.SetLocalPosition({1, 0, 0});
         },
         true},
        {"the watched one turns in world space", [&] { w.SetRotation(Quaternion::Euler(0, 0, 15)); }, true},
        {"its parent scales",
         [&] {
             m.SetLocalScale({2, 2, 1});
         },
         true},
        {"the top moves",
         [&] {
             t.SetPosition({0, 3, 0});
         },
         true},
        {"the middle moves under another parent, world pose kept", [&] { m.SetParent(&other->GetTransform()); }, true},
        {"that new parent moves",
         [&] {
             other->GetTransform().SetLocalPosition({5, 5, 0});
         },
         true},
        {"a sibling of the chain moves",
         [&] {
             moving->GetTransform().SetLocalPosition({4, 4, 0});
         },
         false},
        {"an object below the watched one moves",
         [&] {
             below->GetTransform().SetLocalPosition({0, 2, 0});
         },
         false},
        {"the top moves, now apart from it",
         [&] {
             t.SetLocalPosition({-1, -1, 0});
         },
         false},
        {"the watched pose is set as it is", [&] { w.SetLocalPosition(w.LocalPosition()); }, false},
        {"the world pose is read", [&] { (void)w.Position(), (void)w.WorldToLocalMatrix(); }, false},
    };
    for (const auto& c : cases) {
        (void)w.LocalToWorldMatrix(); // kept before the change, as a watcher leaves it
        (void)below->GetTransform().LocalToWorldMatrix();
        (void)moving->GetTransform().LocalToWorldMatrix();
        // The count is shared by all transforms, so it is taken right before the change, after the
        // reads above, and compared right after it.
        const std::uint32_t before = Transform::WatchedWorldChanges();
        c.change();
        EXPECT_EQ(Transform::WatchedWorldChanges() != before, c.counts) << c.what;
    }
}

// The kept ActiveInHierarchy agrees with the parent chain after every change that moves it.
TEST_F(ServicesTest, ActiveInHierarchyFollowsActivationAndReparenting)
{
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->GetTransform());
    GameObject* child = GameObject::Create("child", &middle->GetTransform());
    GameObject* other = GameObject::Create("other");
    // The reference answer: an object is active if neither it nor anything above it has its own
    // flag off.
    auto walked = [](const GameObject& o) {
        for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
            if (!t->GetGameObject().ActiveSelf())
                return false;
        return true;
    };
    // childActive is the expected answer written by hand. It stands beside the walk up the chain,
    // so an error shared by the walk and the engine would still show for the child.
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool childActive;
    };
    const Change changes[] = {
        {"the top goes inactive", [&] { top->SetActive(false); }, false},
        {"the child moves under an active parent", [&] { child->GetTransform().SetParent(&other->GetTransform()); },
         true},
        {"that parent goes inactive", [&] { other->SetActive(false); }, false},
        {"the child goes back under the middle", [&] { child->GetTransform().SetParent(&middle->GetTransform()); },
         false},
        {"the top comes back", [&] { top->SetActive(true); }, true},
        {"the child itself goes inactive", [&] { child->SetActive(false); }, false},
        {"the middle leaves for the inactive parent",
         [&] {
             // Switched on again first, so the child's inactive state after this row comes only
             // from the middle's new parent. When the middle then becomes a root, the child is
             // active again.
             child->SetActive(true);
             middle->GetTransform().SetParent(&other->GetTransform());
         },
         false},
        {"the middle becomes a root", [&] { middle->GetTransform().SetParent(nullptr); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(child->ActiveInHierarchy(), c.childActive);
        // Checks all four objects, since a change may wrongly reach one it should have left alone.
        for (const GameObject* o : {top, middle, child, other})
            EXPECT_EQ(o->ActiveInHierarchy(), walked(*o)) << o->Name();
    }
}

// Transforms remember their last angle conversions; the angles read must still follow every way
// the rotation changes, bit for bit what the quaternion gives.
TEST_F(ServicesTest, EulerAnglesFollowTheRotationWhicheverWayItChanges)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    // Turned into integers so that 0 and -0 count as different.
    auto bits = [](Vector3 v) {
        std::uint32_t out[3];
        std::memcpy(out, &v, sizeof out);
        return std::vector<std::uint32_t>(out, out + 3);
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"angles set",
         [&] {
             c.SetEulerAngles({0, 0, 30});
         }},
        {"the same angles again",
         [&] {
             // Repeats the previous row's angles, where a remembered conversion can be used; the
             // result must be the same bits.
             c.SetEulerAngles({0, 0, 30});
         }},
        {"a quaternion set locally", [&] { c.SetLocalRotation(Quaternion::Euler(0, 0, 75)); }},
        {"the parent turns",
         [&] {
             // The child's local rotation does not change here, but its world angles do, so
             // remembered world angles must not be given out again.
             p.SetLocalEulerAngles({0, 0, 90});
         }},
        {"world angles under the turned parent",
         [&] {
             // The same 30 as before, but under a parent turned by 90, so the local turn is now
             // -60: the local rotation from the earlier call would be wrong.
             c.SetEulerAngles({0, 0, 30});
         }},
        {"angles beyond a turn",
         [&] {
             // -725 is two full turns and 5 degrees more. The angles read must be those the
             // quaternion gives, not the number that was set.
             c.SetLocalEulerAngles({0, 0, -725});
         }},
        {"a tilt out of the plane",
         [&] {
             c.SetLocalEulerAngles({20, -0.0f, 10});
         }},
        {"-0 after 0",
         [&] {
             // The two calls are equal under ==, so a remembered conversion looked up that way
             // would return the result for 0 in place of the one for -0.
             c.SetLocalEulerAngles({0, 0, 0});
             c.SetLocalEulerAngles({0, 0, -0.0f});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_EQ(bits(c.EulerAngles()), bits(c.Rotation().EulerAngles()));
        EXPECT_EQ(bits(c.LocalEulerAngles()), bits(c.LocalRotation().EulerAngles()));
        EXPECT_EQ(bits(p.EulerAngles()), bits(p.Rotation().EulerAngles()));
    }
    // The rotation set from angles is the one Quaternion::Euler makes, whatever came before.
    for (const Vector3 angles : {Vector3{0, 0, 0}, Vector3{-0.0f, 0, -0.0f}, Vector3{0, 0, 0}, Vector3{0, 0, 400}}) {
        c.SetLocalEulerAngles(angles);
        const Quaternion made = Quaternion::Euler(angles), kept = c.LocalRotation();
        // Compares all four components byte by byte, so a result that is merely close does not
        // pass.
        EXPECT_EQ(std::memcmp(&made, &kept, sizeof made), 0) << angles.x << "," << angles.z;
    }
}

// The shortcuts of a turn about z alone and of reading only the tilt give the bits of the full
// composition and of the full read, across turns, tilts of +-0 and the gimbal lock.
TEST(QuaternionTest, ShortcutsGiveTheBitsOfTheFullComputation)
{
    auto same = [](const auto& a, const auto& b) {
        static_assert(sizeof a == sizeof b);
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    // Picks out both zeros, quarter turns, a value just below 360 and very small and very large
    // angles, where rounding is most likely to tell two ways of computing apart.
    std::vector<float> turns = {0.0f,   -0.0f,      90.0f,  -90.0f,  180.0f, -180.0f, 270.0f,
                                360.0f, 359.99995f, 1e-30f, -1e-30f, 7e6f,   -7e6f};
    // Adds nearly three thousand turns across three full circles either way, in steps that mostly
    // miss the round angles.
    for (float z = -1080.0f; z <= 1080.0f; z += 0.73f)
        turns.push_back(z);
    // Used for x and for y, which makes 49 pairs. An x of 90 or -90 is the gimbal lock, and 1e-30
    // is tiny but not zero, so it is no turn about z alone.
    const float tilts[] = {0.0f, -0.0f, 15.0f, -40.0f, 90.0f, -90.0f, 1e-30f};
    for (const float x : tilts)
        for (const float y : tilts)
            for (const float z : turns) {
                // The full computation that Euler has to match: the turn about z acts first, then
                // x, then y. Another order or grouping would give other bits.
                const Quaternion full = Quaternion::AngleAxis(y, {0, 1, 0}) * Quaternion::AngleAxis(x, {1, 0, 0}) *
                                        Quaternion::AngleAxis(z, {0, 0, 1});
                const Quaternion made = Quaternion::Euler(x, y, z);
                // Stops at the first mismatch; with well over a hundred thousand combinations,
                // going on could flood the output.
                ASSERT_TRUE(same(made, full)) << x << ", " << y << ", " << z;
                const Vector3 read = made.EulerAngles();
                const Vector2 tilt = made.EulerAnglesXY();
                // The short read must give exactly the x and y of the full read, not just angles
                // for the same rotation.
                ASSERT_TRUE(same(tilt, Vector2(read.x, read.y))) << x << ", " << y << ", " << z;
            }
    // Quaternions no Euler call makes, unnormalised ones and signed zeros included.
    const Quaternion others[] = {{0.3f, -0.2f, 0.5f, 0.78f},  {-0.0f, 0.0f, 0.6f, -0.8f},
                                 {0.0f, -0.0f, -0.6f, -0.8f}, {0.7071f, 0.0f, 0.0f, 0.7071f},
                                 {0.5f, 0.5f, 0.5f, 0.5f},    {2.0f, 1.0f, 0.0f, 1.0f}};
    for (const Quaternion& q : others) {
        const Vector3 read = q.EulerAngles();
        EXPECT_TRUE(same(q.EulerAnglesXY(), Vector2(read.x, read.y)))
            << q.x << ", " << q.y << ", " << q.z << ", " << q.w;
    }
}

TEST_F(ServicesTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 45, 60}, {10, 200, 350}};
    for (Vector3 e : cases) {
        // The angles themselves are not compared, since different angles can describe one
        // rotation; both are turned into quaternions instead.
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(ServicesTest, ExtraRootIsSearchedFirstAndPathsCannotLeaveTheRoots)
{
    WriteAsset("Text/1.json", "shipped");
    const auto extra = root_ / "extra";
    std::filesystem::create_directories(extra / "Text");
    std::ofstream(extra / "Text" / "1.json") << "override";
    EXPECT_EQ(Resources::LoadText("Text/1").value_or(""), "shipped");
    // "Text/1" has already been loaded from the first root, so this also checks that the earlier
    // answer does not hide the new file.
    Resources::AddRoot(extra);
    EXPECT_EQ(Resources::LoadText("Text/1").value_or(""), "override");
    // This file really exists, and from the extra root "../secret" leads to it, so the refusal
    // below is about the path and not about a missing file.
    std::ofstream(root_ / "secret.txt") << "outside";
    for (const char* path : {"../secret", "/etc/passwd", "Text/../../secret", ""})
        EXPECT_FALSE(Resources::Exists(path)) << path;
}

TEST_F(ServicesTest, AsyncLoadReportsProgressCachesAndUnloads)
{
    WriteAsset("Text/data.json", R"({"a": 1})");
    auto request = Resources::LoadAsync<JsonAsset>("Text/data");
    auto missing = Resources::LoadAsync<JsonAsset>("Text/none");
    // No frame has run since the request was made, so it must not be finished yet.
    EXPECT_FALSE(request->IsDone());
    EXPECT_LT(request->Progress(), 1.0f);
    // Gives up after 200 rounds, so a load that never ends fails the check below instead of
    // hanging. The sleep gives the load time and the frame lets the engine take in what is ready.
    for (int i = 0; i < 200 && !(request->IsDone() && missing->IsDone()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    ASSERT_NE(request->Get<JsonAsset>(), nullptr);
    EXPECT_EQ(request->Get<JsonAsset>()->Root().GetInt("a"), 1);
    EXPECT_TRUE(missing->IsDone());
    // A missing asset finishes too, with null, so waiting for IsDone ends in both cases and the
    // result has to be checked afterwards.
    EXPECT_EQ(missing->GetAsset(), nullptr);

    EXPECT_TRUE(Resources::IsCached("Text/data"));
    Resources::UnloadUnused();
    EXPECT_TRUE(Resources::IsCached("Text/data")) << "still held by the request";
    // Lets go of the request that held the asset; only now may UnloadUnused drop it from the
    // cache.
    request.reset();
    Resources::UnloadUnused();
    EXPECT_FALSE(Resources::IsCached("Text/data"));
}

TEST_F(ServicesTest, DispatcherRunsPostsFromOtherThreadsOnTheMainThreadInOrder)
{
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            Dispatcher::Post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    // The three posts are made once the worker has joined, so reading the list needs no lock, and
    // a post run on the worker would already show in it.
    worker.join();
    EXPECT_TRUE(order.empty());
    // One frame runs all three waiting posts, not one a frame.
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(ServicesTest, FixedStepsFollowScaledTimeAndAStallIsCapped)
{
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(10, 0.05f); // 0.5 s at 0.02 s a step
    EXPECT_EQ(c->fixed, 25);
    Time::SetTimeScale(0.5f);
    Frames(10, 0.05f);
    // At half speed, ten frames make 0.25 s, which is 12.5 steps: 12 run, taking 25 to 37, and
    // half a step is carried over.
    EXPECT_EQ(c->fixed, 37);
    Time::SetTimeScale(1.0f);
    const int before = c->fixed;
    Frames(1, 30.0f); // a stall: one frame of at most a third of a second
    // A third of a second is 16.67 steps; with the half step carried over that makes 17.17, so 17
    // at most. Without the cap, 30 s would ask for 1500.
    EXPECT_LE(c->fixed - before, 17);
    // Frames are counted, not steps or time: 10 + 10 + 1, with the stall as a single frame.
    EXPECT_EQ(Time::FrameCount(), 21);
}

} // namespace Brenso::Engine
