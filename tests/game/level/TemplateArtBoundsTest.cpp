// Every shipped template whose objects carry both a solid physics body and art draws that art over
// the body it stands for: a platform that shows as a hairline, or a plate as a dash, is a body the
// player cannot see. Sensors are trigger areas, not drawn bodies, and are left out. Templates
// added later are checked the same way, as they are found on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "game/model/physics/PhysicsShapeComponent.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/Drawable.h"
#include "platform/toolkit/BaseSprite.h"

namespace Brenso::Game::Level {
namespace {

using Model::PhysicsShapeComponent;

// How far the art's size and centre may stray from the body's: a share of the body's size, and at
// least a small margin for outlines and shading.
constexpr float SizeShare = 0.3f;
constexpr float CentreShare = 0.2f;
constexpr float Margin = 0.03f;

bool Near(float art, float body, float share) { return std::abs(art - body) <= std::max(Margin, share * body); }

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

// One shape's box or circle in world units, as the physics binding builds it from the transform
// (turned with the object, as its art is).
std::optional<Engine::Rect> ShapeBounds(const PhysicsShapeComponent& shape)
{
    const Engine::Matrix4x4 toWorld = shape.GetTransform().LocalToWorldMatrix();
    if (shape.BoxSize.x > 0 && shape.BoxSize.y > 0)
        return Render::TransformBounds(toWorld,
                                       {shape.BoxCenter.x - shape.BoxSize.x / 2,
                                        shape.BoxCenter.y - shape.BoxSize.y / 2, shape.BoxSize.x, shape.BoxSize.y});
    if (shape.Radius > 0) {
        const Engine::Vector3 at = shape.GetTransform().Position();
        const float r = shape.Radius * std::abs(shape.GetTransform().LossyScale().x);
        return Engine::Rect{at.x - r, at.y - r, 2 * r, 2 * r};
    }
    return std::nullopt;
}

// Every solid shape of an object together.
std::optional<Engine::Rect> BodyBounds(const Engine::GameObject& object)
{
    std::optional<Engine::Rect> bounds;
    for (const PhysicsShapeComponent* shape : object.GetComponents<PhysicsShapeComponent>())
        if (std::optional<Engine::Rect> r = ShapeBounds(*shape); r && !shape->isSensor)
            bounds = bounds ? Union(*bounds, *r) : *r;
    return bounds;
}

// The art drawn for a body: every sprite below the body's object that does not belong to a body
// of its own further down.
std::optional<Engine::Rect> ArtBounds(Engine::Transform& body)
{
    std::optional<Engine::Rect> bounds;
    const std::function<void(Engine::Transform&, bool)> visit = [&](Engine::Transform& at, bool top) {
        if (!top && at.GetGameObject().GetComponent<PhysicsShapeComponent>())
            return;
        for (Toolkit::BaseSprite* sprite : at.GetGameObject().GetComponents<Toolkit::BaseSprite>()) {
            const Engine::Rect r = sprite->WorldBounds();
            if (r.width > 0 && r.height > 0)
                bounds = bounds ? Union(*bounds, r) : r;
        }
        for (Engine::Transform* child : at.Children())
            visit(*child, false);
    };
    visit(body, true);
    return bounds;
}

std::string Describe(const Engine::Rect& r)
{
    std::ostringstream out;
    out << "x " << r.x << ".." << r.XMax() << ", y " << r.y << ".." << r.YMax();
    return out.str();
}

class TemplateArtBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetQuiet(true);
        Engine::ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        Engine::Application::Init(options);
    }
    void TearDown() override
    {
        Engine::Application::Shutdown();
        Engine::Log::SetQuiet(false);
    }
};

TEST_F(TemplateArtBoundsTest, EveryTemplatesArtCoversItsBodies)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BRENSO_SOURCE_DIR) + "/assets/Prefab")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string name = "Prefab/" + entry.path().stem().string();
        auto source = Engine::Resources::Load<Engine::Template>(name);
        ASSERT_TRUE(source) << name;
        Engine::GameObject* root = Engine::Instantiate(*source, {}, Engine::Quaternion::Identity());
        ASSERT_NE(root, nullptr) << name;
        const std::function<void(Engine::Transform&)> visit = [&](Engine::Transform& at) {
            const std::optional<Engine::Rect> body = BodyBounds(at.GetGameObject());
            const std::optional<Engine::Rect> art = body ? ArtBounds(at) : std::nullopt;
            if (body && art) {
                ++checked;
                const bool fits = Near(art->width, body->width, SizeShare) &&
                                  Near(art->height, body->height, SizeShare) &&
                                  std::abs((art->x + art->XMax()) / 2 - (body->x + body->XMax()) / 2) <=
                                      std::max(Margin, CentreShare * body->width) &&
                                  std::abs((art->y + art->YMax()) / 2 - (body->y + body->YMax()) / 2) <=
                                      std::max(Margin, CentreShare * body->height);
                EXPECT_TRUE(fits) << name << " / " << at.GetGameObject().Name() << ": art " << Describe(*art)
                                  << ", body " << Describe(*body);
            }
            for (Engine::Transform* child : at.Children())
                visit(*child);
        };
        visit(root->GetTransform());
        Engine::Destroy(root);
    }
    EXPECT_GT(checked, 10) << "the templates of the switches and platforms were found";
}

} // namespace
} // namespace Brenso::Game::Level
