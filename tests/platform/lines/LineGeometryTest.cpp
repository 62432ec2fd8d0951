// Wide-line geometry: degenerate input draws nothing wrong, joints keep the width, a fold never
// spikes; and the line component rebuilds when its points or the camera change.
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/lines/WideLine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Brenso;
using namespace Brenso::Lines;
using Engine::Vector3;

namespace {

// Takes the index of a triangle's first entry in the index list, not the triangle's number. The
// area comes from half the cross product in x and y; z is ignored, and the absolute value hides
// the winding.
float TriangleArea(const Render::Mesh& m, size_t t)
{
    Vector3 a = m.vertices[size_t(m.triangles[t])], b = m.vertices[size_t(m.triangles[t + 1])],
            c = m.vertices[size_t(m.triangles[t + 2])];
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST(LineGeometry, DegenerateInputDrawsOnlyTheRealSegments)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool continuous;
        size_t vertices;
    };
    // The last column is the expected vertex count: two per remaining point when joined, four per
    // remaining pair otherwise. In "pairs", a-b and b-c give 8 while c-c is dropped. In "back and
    // forth" the two equal points are not neighbours, so all three stay.
    const Case cases[] = {
        {"no points", {}, true, 0},
        {"one point", {a}, true, 0},
        {"a point twice", {a, a}, true, 0},
        {"a point three times", {a, a, a}, true, 0},
        {"one segment", {a, b}, true, 4},
        {"repeats inside", {a, a, b, b, b, c}, true, 6},
        {"almost the same point", {a, {1e-7f, 0, 0}, b}, true, 4},
        {"a NaN point", {a, {nan, 0, 0}, b}, true, 4},
        {"back and forth", {a, b, a}, true, 6},
        {"pairs", {a, b, c, c, b, c}, false, 8},
        {"an odd point out", {a, b, c}, false, 4},
    };
    LineStyle style{0.2f, Engine::Color::White(), true};
    for (const Case& k : cases) {
        style.continuous = k.continuous;
        Render::Mesh mesh;
        mesh.vertices.push_back({9, 9, 9}); // stale content is cleared
        BuildLineMesh(k.points, style, mesh);
        EXPECT_EQ(mesh.vertices.size(), k.vertices) << k.name;
        EXPECT_TRUE(mesh.IsValid()) << k.name;
        // Two triangles per drawn segment: joined lines share a vertex pair between segments.
        size_t segments = k.continuous ? (k.vertices ? k.vertices / 2 - 1 : 0) : k.vertices / 4;
        // Six joined vertices mean 6 / 2 - 1 = 2 segments and 12 indices. The zero test in the
        // count matters because 0 - 1 would wrap around in size_t.
        EXPECT_EQ(mesh.triangles.size(), segments * 6) << k.name;
        for (size_t t = 0; t < mesh.triangles.size(); t += 3)
            EXPECT_GT(TriangleArea(mesh, t), 1e-6f) << k.name;
        // One NaN point must be dropped before directions are computed, or it would spread into
        // its neighbours' vertices.
        for (const Vector3& v : mesh.vertices)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << k.name;
    }
}

TEST(LineGeometry, JointsKeepTheWidthAndNeverSpike)
{
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        float middleOffset;
    };
    // Half the width is 0.1. A right-angle mitre reaches 0.1 / cos 45° = 0.141 from the corner.
    // For "very sharp" a full mitre would reach about 10 units, and for an exact fold it has no
    // finite length, so both expect the plain half width.
    const Case cases[] = {
        {"straight", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f},
        {"right angle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.1f * std::sqrt(2.0f)},
        {"folds back", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 0.1f},
        {"very sharp", {{0, 0, 0}, {1, 0, 0}, {0, 0.02f, 0}}, 0.1f},
    };
    for (const Case& c : cases) {
        Render::Mesh mesh;
        BuildLineMesh(c.points, {0.2f, Engine::Color::White(), true}, mesh);
        // This has to be fatal, since the checks below index up to vertex 5.
        ASSERT_EQ(mesh.vertices.size(), 6u) << c.name;
        for (size_t v : {0u, 1u, 4u, 5u}) { // the end points sit half a width off the line
            // Vertices come in pairs per point, so v / 2 maps 0 and 1 to the first point and 4 and
            // 5 to the last.
            Vector3 p = c.points[v / 2];
            EXPECT_NEAR(Vector3::Distance(mesh.vertices[v], p), 0.1f, 1e-5f) << c.name;
        }
        EXPECT_NEAR(Vector3::Distance(mesh.vertices[2], c.points[1]), c.middleOffset, 1e-5f) << c.name;
        EXPECT_NEAR(Vector3::Distance(mesh.vertices[3], c.points[1]), c.middleOffset, 1e-5f) << c.name;
    }
}

TEST(LineGeometry, ColourAndTextureRunAlongTheLine)
{
    Render::Mesh mesh;
    Engine::Color red{1, 0, 0, 1};
    BuildLineMesh({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {0.5f, red, true}, mesh);
    for (const auto& c : mesh.colors)
        EXPECT_EQ(c, red);
    // Texture u follows length, not point count: the middle point lies 1 unit along a line of 3,
    // giving 1/3 where even spacing would give 1/2.
    EXPECT_FLOAT_EQ(mesh.uv[2].x, 1.0f / 3);
    EXPECT_FLOAT_EQ(mesh.uv[5].x, 1.0f);
    // Zero width must yield an empty mesh, and reusing the filled one shows that the old vertices
    // go too.
    BuildLineMesh({{0, 0, 0}, {1, 0, 0}}, {0.0f, red, true}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

// Starts a headless application before each test and shuts it down afterwards, even when a fatal
// assertion ends the test early.
struct LineFixture : ::testing::Test {
    void SetUp() override
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.screenWidth = 800;
        options.screenHeight = 400;
        Engine::Application::Init(options);
    }
    void TearDown() override { Engine::Application::Shutdown(); }
};

TEST_F(LineFixture, TheLineRebuildsWhenItsPointsOrTheCameraChange)
{
    // The line is never handed this camera; the test only tags it, and does so before creating the
    // line.
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>();
    camera->GetGameObject().SetTag("MainCamera");
    camera->orthographicSize = 2.0f; // 4 units over the camera's pixel height
    WideLine* line = WideLine::Create("RopeLine", {{0, 0, 0}, {1, 0, 0}}, nullptr, 10.0f);
    line->SetSortingLayer("Game");
    line->Draw();
    ASSERT_EQ(line->GetMesh().vertices.size(), 4u);
    float perPixel = 4.0f / float(camera->PixelHeight());
    EXPECT_NEAR(line->WorldPerPixel(), perPixel, 1e-7f);
    // The width of 10 is in pixels, so the edge lies 5 pixels above the horizontal line. At a
    // pixel height of 400 that would be 5 * 0.01 = 0.05 units.
    EXPECT_NEAR(line->GetMesh().vertices[0].y, 5 * perPixel, 1e-6f);

    line->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->Draw();
    EXPECT_EQ(line->GetMesh().vertices.size(), 6u);

    camera->orthographicSize = 4.0f; // zooming out: same pixels, twice the world width
    // No explicit Draw here: running a frame must itself notice the zoom. perPixel still holds the
    // old scale, so 5 pixels at the new zoom equal 10 of the old ones.
    Engine::Application::RunFrames(1, 1.0f / 60);
    EXPECT_NEAR(line->GetMesh().vertices[0].y, 10 * perPixel, 1e-6f);

    line->SetPoints({{2, 2, 0}, {2, 2, 0}}); // every point the same: nothing to draw
    line->Draw();
    EXPECT_TRUE(line->GetMesh().vertices.empty());
    EXPECT_EQ(line->GetGameObject().Name(), "RopeLine");
}

TEST_F(LineFixture, ACallerReusingOnePointListGetsEachChangeDrawn)
{
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>();
    camera->GetGameObject().SetTag("MainCamera");
    std::vector<Engine::Vector3> points = {{0, 0, 0}, {1, 0, 0}};
    WideLine* line = WideLine::Create("RopeLine", points, nullptr, 10.0f);
    line->Draw();
    // Copied by value, because later draws may rebuild the mesh.
    const float endBefore = line->GetMesh().vertices.back().x;

    // The line keeps its own copy: editing the caller's list changes nothing until it is set.
    points[1] = {3, 0, 0};
    line->Draw();
    EXPECT_EQ(line->GetMesh().vertices.back().x, endBefore);
    line->SetPoints(points);
    line->Draw();
    // The end moves from x = 1 to x = 3, so a margin of 1 clearly separates a rebuilt mesh from a
    // stale one.
    EXPECT_GT(line->GetMesh().vertices.back().x, endBefore + 1.0f);
    EXPECT_EQ(line->Points(), points);
}

} // namespace
