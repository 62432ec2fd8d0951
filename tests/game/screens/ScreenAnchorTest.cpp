// An anchored screen object keeps its place at the edge of the view through every change that
// moves that place, also after frames in which nothing moved.
#include "ScreensFixture.h"

#include <functional>

#include "game/screens/ScreenAnchor.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Game::Screens::Testing {
namespace {

// Places an object by an edge of a camera's view and checks that it is back in place one frame
// after its camera, the screen, its holders or its own fields change. SetUp builds a camera, a
// holder and the anchored child, and the test then applies a table of changes to them.
// ExpectInPlace works out the expected spot afresh from the camera and anchor fields on each call,
// so a case that swaps the camera must also update the fixture's pointer.
class ScreenAnchorTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("UiCamera");
        camera = cameraObject->AddComponent<Toolkit::ToolkitCamera>();
        parent = Engine::GameObject::Create("Holder");
        // Off the origin, so world and local positions differ: an anchor that mixed them up would
        // miss by (1, -2).
        parent->GetTransform().SetPosition({1.0f, -2.0f, 0.0f});
        Engine::GameObject* object = Engine::GameObject::Create("Anchored", &parent->GetTransform());
        object->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
        anchor = object->AddComponent<ScreenAnchor>();
        anchor->uiCamera = Engine::MakeRef(camera);
        // Right and bottom edges; the offset then pulls the object half a unit left and a quarter
        // unit up, into the view.
        anchor->horizontal = 1.0f;
        anchor->vertical = -1.0f;
        anchor->offset = {-0.5f, 0.25f};
        Frames(3);
    }

    // Where the anchor belongs now, worked out from the camera's view.
    void ExpectInPlace(const char* what) const
    {
        const Engine::Vector3 centre = camera->GetTransform().Position();
        const Engine::Vector3 at = anchor->GetTransform().Position();
        // With the centre at x 3, a view 16 wide, horizontal 1 and offset -0.5, x must be 3 + 8 -
        // 0.5 = 10.5.
        EXPECT_NEAR(at.x, centre.x + anchor->horizontal * camera->ViewWidth() / 2 + anchor->offset.x, 1e-4f) << what;
        EXPECT_NEAR(at.y, centre.y + anchor->vertical * camera->ViewHeight() / 2 + anchor->offset.y, 1e-4f) << what;
        // The anchor may move x and y only. This holds because each holder in the cases stays at z
        // 0.
        EXPECT_NEAR(at.z, 4.0f, 1e-4f) << what;
    }

public:
    // Public because the table's lambdas reach these through a ScreenAnchorTest reference, which
    // protected access would refuse inside the derived test class.
    Toolkit::ToolkitCamera* camera = nullptr;
    Engine::GameObject* parent = nullptr;
    ScreenAnchor* anchor = nullptr;
};

TEST_F(ScreenAnchorTest, FollowsEveryChangeOfItsPlace)
{
    ExpectInPlace("settled");
    // The changes pile up on one scene without a reset, so each case starts from what the earlier
    // ones left and their order matters.
    const struct {
        const char* what;
        std::function<void(ScreenAnchorTest&)> change;
    } cases[] = {
        {"camera moved",
         [](ScreenAnchorTest& t) {
             t.camera->GetTransform().SetPosition({3.0f, 1.0f, -10.0f});
         }},
        {"camera zoomed", [](ScreenAnchorTest& t) { t.camera->SetZoomFactor(2.0f); }},
        {"screen resized", [](ScreenAnchorTest&) { Engine::Application::SetScreenSize(800, 800); }},
        {"parent moved",
         [](ScreenAnchorTest& t) {
             t.parent->GetTransform().SetPosition({-5.0f, 2.0f, 0.0f});
         }},
        {"holder's own parent moved",
         [](ScreenAnchorTest& t) {
             Engine::GameObject* above = Engine::GameObject::Create("Above");
             t.parent->GetTransform().SetParent(&above->GetTransform());
             t.anchor->GetTransform().LocalToWorldMatrix(); // kept again before the move above
             above->GetTransform().SetPosition({2.5f, 1.5f, 0.0f});
         }},
        {"moved to another holder",
         [](ScreenAnchorTest& t) {
             Engine::GameObject* other = Engine::GameObject::Create("OtherHolder");
             other->GetTransform().SetPosition({6.0f, -3.0f, 0.0f});
             t.anchor->GetTransform().SetParent(&other->GetTransform(), false);
             t.parent = other;
         }},
        {"camera's holder moved",
         [](ScreenAnchorTest& t) {
             Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
             t.camera->GetTransform().SetParent(&rig->GetTransform());
             t.camera->GetTransform().LocalToWorldMatrix(); // kept again before the move below
             // Lets the anchor settle under the new rig first, so the rig's move is the only
             // change in the checked frame.
             Frames(1);
             rig->GetTransform().SetPosition({-1.5f, 2.0f, 0.0f});
         }},
        {"edge changed", [](ScreenAnchorTest& t) { t.anchor->horizontal = -1.0f; }},
        {"offset changed",
         [](ScreenAnchorTest& t) {
             t.anchor->offset = {1.0f, -1.0f};
         }},
        {"camera's native height changed", [](ScreenAnchorTest& t) { t.camera->nativeResolutionHeight = 1080; }},
        {"camera's pixels per metre changed",
         [](ScreenAnchorTest& t) { t.camera->orthographicPixelsPerMeter = 50.0f; }},
        {"anchored to another camera",
         [](ScreenAnchorTest& t) {
             Engine::GameObject* other = Engine::GameObject::Create("OtherCamera");
             other->GetTransform().SetPosition({-4.0f, 3.0f, -10.0f});
             // ExpectInPlace measures against this pointer, so it has to follow the anchor to the
             // new camera.
             t.camera = other->AddComponent<Toolkit::ToolkitCamera>();
             t.camera->SetZoomFactor(0.5f);
             t.anchor->uiCamera = Engine::MakeRef(t.camera);
         }},
        {"object moved by hand",
         [](ScreenAnchorTest& t) {
             // Only x and y are knocked away; z keeps the 4 that the check expects.
             t.anchor->GetTransform().SetLocalPosition({7.0f, 7.0f, 4.0f});
         }},
    };
    for (const auto& c : cases) {
        c.change(*this);
        // One frame must be enough to catch up; the two idle frames after it show that the place
        // also holds when nothing changes.
        Frames(1);
        ExpectInPlace(c.what);
        Frames(2);
        ExpectInPlace(c.what);
    }
}

} // namespace
} // namespace Brenso::Game::Screens::Testing
