// The toolkit camera sizes the render camera on its object, found once and kept while it lives.
#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Toolkit {
namespace {

using Engine::GameObject;

class ToolkitCameraTest : public Render::Testing::RenderFixture {};

TEST_F(ToolkitCameraTest, KeptRenderCameraIsSizedAndReplacedOnceDestroyed)
{
    GameObject* object = GameObject::Create("camera");
    auto* toolkit = object->AddComponent<ToolkitCamera>();
    Render::Camera& first = toolkit->GetCamera();
    EXPECT_EQ(&first, object->GetComponent<Render::Camera>());
    EXPECT_FLOAT_EQ(first.orthographicSize, 3.6f); // 720 pixels at 100 a metre

    toolkit->SetZoomFactor(2.0f);
    EXPECT_FLOAT_EQ(first.orthographicSize, 1.8f) << "the kept camera is sized anew";
    first.orthographicSize = 9.0f;
    EXPECT_FLOAT_EQ(toolkit->GetCamera().orthographicSize, 1.8f) << "every call sizes it";

    Engine::DestroyImmediate(&first);
    ASSERT_EQ(object->GetComponent<Render::Camera>(), nullptr);
    Render::Camera& second = toolkit->GetCamera();
    EXPECT_EQ(&second, object->GetComponent<Render::Camera>()) << "a destroyed camera is not kept";
    EXPECT_FLOAT_EQ(second.orthographicSize, 1.8f);
}

} // namespace
} // namespace Brenso::Toolkit
