// Textures, materials, shaders, meshes and sorting layers.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/engine/Resources.h"
#include "platform/render/Shader.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Render {
namespace {

using Engine::Color;

// Exercises textures, materials, shaders, meshes and sorting layers directly, without a camera or
// a drawn frame. The fixture leaves the headless device recording vertices, so image bytes are
// decoded as soon as they are loaded; the test of late decoding switches recording off partway to
// get the other path. Tests of failing input also look in the captured log, because a missing
// shader or a broken image body is reported there rather than thrown.
class ResourceTest : public Testing::RenderFixture {};

TEST_F(ResourceTest, PixelsRoundTripInBothFormats)
{
    for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        Texture texture(3, 2, format);
        // In 8 bits 0 and 1 are exact, but 0.5 falls between steps 127 and 128, hence the
        // tolerance of one step on green and alpha.
        texture.SetPixel(2, 1, Color(1.0f, 0.5f, 0.0f, 0.25f));
        const Color read = texture.GetPixel(2, 1);
        EXPECT_FLOAT_EQ(read.r, 1.0f);
        EXPECT_NEAR(read.g, 0.5f, 1.0f / 255);
        EXPECT_FLOAT_EQ(read.b, 0.0f);
        // RGB24 has no alpha: it reads back opaque.
        EXPECT_NEAR(read.a, format == TextureFormat::RGB24 ? 1.0f : 0.25f, 1.0f / 255);
        // One colour per pixel, 3 * 2, however many bytes the format stores.
        EXPECT_EQ(texture.GetPixels().size(), 6u);
    }
}

TEST_F(ResourceTest, PixelsOutsideTheTextureAreIgnoredAndReadsClamp)
{
    Texture texture(2, 2, TextureFormat::RGBA32);
    texture.SetPixel(1, 1, Color::White());
    texture.SetPixel(5, -1, Color(1, 0, 0, 1)); // must not write past the buffer
    // Both coordinates clamp to the last column and row, so (7, 9) reads the white pixel at (1,
    // 1).
    EXPECT_EQ(texture.GetPixel(7, 9), Color::White());
    // A 2 x 2 texture needs exactly 4 colours; 3 are refused.
    EXPECT_THROW(texture.SetPixels(std::vector<Color>(3)), std::invalid_argument);
}

TEST_F(ResourceTest, PngKeepsTheBottomRowAtRowZero)
{
    Texture texture(2, 2, TextureFormat::RGBA32);
    // PNG stores its top row first while row 0 here is the bottom one. Two different colours in
    // opposite corners would show a flip made only when saving or only when loading.
    texture.SetPixel(0, 0, Color(1, 0, 0, 1)); // bottom-left red
    texture.SetPixel(1, 1, Color(0, 0, 1, 1)); // top-right blue
    const auto path = Brenso::Testing::ProcessTempPath("brenso-texture-roundtrip.png");
    ASSERT_TRUE(texture.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto loaded = Texture::FromBytes(bytes, "roundtrip");
    EXPECT_EQ(loaded->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(loaded->GetPixel(1, 1), Color(0, 0, 1, 1));
    std::filesystem::remove(path);
}

TEST_F(ResourceTest, BrokenImageBytesThrow) { EXPECT_THROW(Texture::FromBytes("not a png", "x"), std::runtime_error); }

// Loaded while the device draws nothing, a PNG is decoded when its pixels are first wanted, to
// the same pixels; one whose body is broken turns transparent with an error, never a crash.
TEST_F(ResourceTest, AHeadlessPngDecodesWhenItsPixelsAreFirstRead)
{
    Texture texture(3, 2, TextureFormat::RGBA32);
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    const auto path = std::filesystem::path(::testing::TempDir()) / "brenso-texture-lazy.png";
    ASSERT_TRUE(texture.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // Recording is still on, so this copy is decoded at once and serves as the reference for the
    // late ones.
    const std::shared_ptr<Texture> eager = Texture::FromBytes(bytes, "eager");
    EXPECT_TRUE(eager->IsDecoded()) << "a device that draws gets decoded textures";

    // From here on the device wants no geometry, and FromBytes puts off the decoding.
    Graphics::SetHeadlessRecording(HeadlessRecording::Nothing);
    using Read = std::function<void(Texture&)>;
    // Writing has to decode too: a pixel set on an undecoded image would be lost when the file's
    // pixels arrived later. The written pixel (1, 0) is not one of the two compared below.
    const std::pair<const char*, Read> reads[] = {
        {"a pixel", [](Texture& t) { t.GetPixel(0, 0); }},
        {"raw pixels", [](Texture& t) { t.RawPixels(); }},
        {"a written pixel", [](Texture& t) { t.SetPixel(1, 0, Color::White()); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        // A decoded texture stays decoded, so each kind of access needs a fresh one.
        const std::shared_ptr<Texture> lazy = Texture::FromBytes(bytes, "lazy");
        EXPECT_FALSE(lazy->IsDecoded());
        // Width and height are known before any pixel is decoded, and asking for them does not
        // trigger it.
        EXPECT_EQ(lazy->Width(), 3);
        EXPECT_EQ(lazy->Height(), 2);
        lazy->Handle(); // the headless device takes no pixels
        EXPECT_FALSE(lazy->IsDecoded());
        read(*lazy);
        EXPECT_TRUE(lazy->IsDecoded());
        EXPECT_EQ(lazy->GetPixel(0, 0), eager->GetPixel(0, 0));
        EXPECT_EQ(lazy->GetPixel(2, 1), eager->GetPixel(2, 1));
    }

    std::string broken = bytes;
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes. Overwriting 8 bytes from offset
    // 40 therefore leaves the size readable, so loading succeeds and the damage shows only on
    // decoding.
    broken.replace(40, 8, "brokenzz");
    const std::shared_ptr<Texture> lazy = Texture::FromBytes(broken, "broken");
    EXPECT_EQ(lazy->GetPixel(0, 0), Color(0, 0, 0, 0));
    // The buffer keeps its full size of 24 bytes after a failed decode, so code that walks it by
    // width and height stays in range.
    EXPECT_EQ(lazy->RawPixels().size(), 3u * 2 * 4);
    EXPECT_TRUE(Logged("Texture broken"));
}

TEST_F(ResourceTest, MaterialPropertiesAreTypedAndMissingOnesReadAsDefaults)
{
    // Properties can be set and read without a shader.
    Material material(nullptr);
    material.SetFloat("_Progress", 0.25f);
    material.SetInt("_Opening", 1);
    material.SetVector("_Direction", {1, 1, 0, 0});
    material.SetColor("_ColorPhase", Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(material.GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(material.GetInt("_Opening"), 1);
    EXPECT_EQ(material.GetVector("_Direction"), (Vector4{1, 1, 0, 0}));
    // An int property is not a float, and a missing one reads as the default.
    EXPECT_FLOAT_EQ(material.GetFloat("_Opening"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Nothing"), 0.0f);
    // The colour set above has a name of its own, so the call without a name finds nothing and
    // gives white.
    EXPECT_EQ(material.GetColor(), Color::White());

    auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGB24);
    material.SetTexture("_NextTex", texture);
    EXPECT_EQ(material.GetTexture("_NextTex"), texture);
    material.SetTexture("_NextTex", nullptr);
    // Setting a null texture removes the property instead of storing an empty one.
    EXPECT_FALSE(material.HasProperty("_NextTex"));
}

TEST_F(ResourceTest, ShaderFilesSplitIntoTwoStages)
{
    std::string vertex, fragment;
    // Text ahead of the first marker is dropped, as are the marker lines themselves.
    EXPECT_TRUE(Shader::SplitStages("// c\n@vertex\nvoid main(){}\n@fragment\nout vec4 c;\n", vertex, fragment));
    EXPECT_EQ(vertex, "void main(){}\n");
    EXPECT_EQ(fragment, "out vec4 c;\n");
    // Both stages are required; a source without @fragment is refused.
    EXPECT_FALSE(Shader::SplitStages("@vertex\nvoid main(){}\n", vertex, fragment));
}

TEST_F(ResourceTest, ShadersAreFoundByNameAndMissingOnesAreNull)
{
    auto sprite = Shader::Find("Brenso/Sprite");
    ASSERT_NE(sprite, nullptr);
    // A second lookup hands back the same shader object, not another load of it.
    EXPECT_EQ(Shader::Find("Brenso/Sprite"), sprite);
    EXPECT_NE(sprite->Program(), 0u);
    EXPECT_EQ(Shader::Find("Brenso/Transitions/NoSuchEffect"), nullptr);
    EXPECT_TRUE(Logged("Shader not found: Brenso/Transitions/NoSuchEffect"));
}

TEST_F(ResourceTest, IncludedLinesStandInTheShaderAndAMissingIncludeRefusesIt)
{
    const std::filesystem::path root = Brenso::Testing::ProcessTempPath("brenso-shader-include");
    std::filesystem::create_directories(root / "shaders/Test");
    std::ofstream(root / "shaders/Test/Shared.glsl") << "uniform float u_shared;\n";
    // Shader names are paths below a root's shaders folder without the extension, in @include
    // lines as well: Test/Shared is shaders/Test/Shared.glsl. Each temporary stream closes at the
    // end of its statement, so the files are complete before they are loaded.
    std::ofstream(root / "shaders/Test/User.glsl")
        << "@vertex\n@include Test/Shared\nvoid main(){}\n@fragment\nout vec4 c;\n";
    std::ofstream(root / "shaders/Test/Broken.glsl") << "@vertex\n@include Test/Nowhere\n@fragment\nout vec4 c;\n";
    Engine::Resources::AddRoot(root);

    const std::optional<std::string> source = Shader::LoadSource("Test/User");
    ASSERT_TRUE(source.has_value());
    std::string vertex, fragment;
    ASSERT_TRUE(Shader::SplitStages(*source, vertex, fragment));
    // The included text takes the exact place of its @include line, so it lands in the vertex
    // stage only.
    EXPECT_EQ(vertex, "uniform float u_shared;\nvoid main(){}\n");
    // One include that cannot be found makes the whole shader null; it is not built without those
    // lines.
    EXPECT_EQ(Shader::Find("Test/Broken"), nullptr);
    EXPECT_TRUE(Logged("Shader Test/Broken: cannot include Test/Nowhere"));
    // The shipped shaders share their vertex stages this way.
    ASSERT_NE(Shader::Find("Brenso/Transitions/FadeColor"), nullptr);
    std::filesystem::remove_all(root);
}

TEST_F(ResourceTest, MeshValidityChecksIndicesAndArrayLengths)
{
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.triangles = {0, 1, 2};
    EXPECT_TRUE(mesh.IsValid());
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end.
    mesh.triangles = {0, 1, 3};
    EXPECT_FALSE(mesh.IsValid());
    mesh.triangles = {0, 1, 2};
    // An empty uv array passed above, but one that is filled needs an entry for every vertex, here
    // 3 and not 1.
    mesh.uv = {{0, 0}};
    EXPECT_FALSE(mesh.IsValid());
}

TEST_F(ResourceTest, SortingLayersKeepTheirOrderAndUnknownNamesSortAsDefault)
{
    SortingLayers::Define({"Background", "Default", "Game", "UI"});
    EXPECT_LT(SortingLayers::OrderOf("Background"), SortingLayers::OrderOf("Default"));
    EXPECT_LT(SortingLayers::OrderOf("Game"), SortingLayers::OrderOf("UI"));
    EXPECT_EQ(SortingLayers::OrderOf("Nowhere"), SortingLayers::OrderOf("Default"));
    // Define replaces the earlier list and puts Default in front when the names lack it, so
    // unknown names still have a layer to sort as.
    SortingLayers::Define({"UI"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "UI"}));
}

} // namespace
} // namespace Brenso::Render
