// The light beam as a player sees it: the game in a real OpenGL window (SDL's offscreen driver
// when there is no display) on the fixture level whose yellow beam two fixed mirrors bend; the
// screenshot shows the beam's three legs in the emitter's colour.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/ImageCodec.h"

namespace {

// Runs the game to its screenshot; its exit code.
int RunGame(const std::vector<std::string>& arguments)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::getenv("DISPLAY") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (std::FILE* quiet = std::fopen("/dev/null", "w")) {
            dup2(fileno(quiet), STDOUT_FILENO);
            dup2(fileno(quiet), STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(LightBeamGl, TheBeamBentByTwoMirrorsIsDrawnInItsColour)
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software driver leaves blocks that LeakSanitizer reports in the game process; the
    // release build runs this test.
    GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "brenso-light-shot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path shot = dir / "beam.png";
    const int code =
        RunGame({BRENSO_GAME_EXE, "--play-level", "2", "--assets", std::string(BRENSO_TEST_DIR) + "/light-fixtures",
                 "--data", (dir / "data").string(), "--screenshot", shot.string(), "--frames", "160"});
    ASSERT_EQ(code, 0);
    if (!std::filesystem::exists(shot))
        GTEST_SKIP() << "no OpenGL window on this machine";
    std::ifstream file(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const Brenso::Render::DecodedImage image = Brenso::Render::DecodeImage(bytes.str());

    // Yellow of the piece colour 6: (1.0, 0.92, 0.016).
    auto yellow = [&](int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return p[0] > 235 && p[1] > 210 && p[1] < 250 && p[2] < 60;
    };
    std::vector<int> perRow(image.height, 0), perColumn(image.width, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (yellow(x, y)) {
                ++perRow[y];
                ++perColumn[x];
            }
    // Two horizontal legs well apart, and the vertical leg between them.
    const int longRow = image.width / 8;
    std::vector<int> legRows;
    for (int y = 0; y < image.height; ++y)
        if (perRow[y] >= longRow && (legRows.empty() || y - legRows.back() > 1))
            legRows.push_back(y);
    ASSERT_GE(legRows.size(), 2u) << "two horizontal legs";
    const int gap = legRows.back() - legRows.front();
    EXPECT_GT(gap, image.height / 6);
    EXPECT_GE(*std::max_element(perColumn.begin(), perColumn.end()), gap * 3 / 4) << "one vertical leg joins them";
    std::filesystem::remove_all(dir);
}
