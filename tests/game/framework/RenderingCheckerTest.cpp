// The render check's windows and the frame of its report to the transition director.
#include "FrameworkFixture.h"
#include "game/framework/RenderingChecker.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Testing {
namespace {

using Manager::BaseObserver;
using Manager::RenderingChecker;
using Transition::Veilmaster;

// One row of the window table. The observers are split in list order into windows of bundleCount,
// and a window passes only when every entry in it is rendered.
struct WindowCase {
    const char* name;
    int bundleCount;
    // Frame (1-based) from which each observer counts as rendered; 0 never; -1 an empty entry.
    std::vector<int> renderedFrom;
    // Ten observers in windows of four need three checks, in frames 1 to 3, and the report comes
    // in frame 4. If the second observer is ready only from frame 5, the first window passes then,
    // the others in 6 and 7, and the report moves to 8. An empty list still costs one check, so it
    // reports in frame 2.
    int expectedReportFrame; // 0: never reports
};

class RenderingCheckerTest : public FrameworkFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    // Runs up to `frames` frames; the 1-based frame in which the report came, or 0.
    int RunUntilReport(RenderingChecker& checker, const std::vector<int>& renderedFrom, int frames)
    {
        // Empty entries are kept here too, so an index means the same observer in this list and in
        // renderedFrom.
        std::vector<BaseObserver*> observers;
        for (int from : renderedFrom) {
            BaseObserver* observer =
                from < 0 ? nullptr : Engine::GameObject::Create("Observer")->AddComponent<BaseObserver>();
            observers.push_back(observer);
            checker.observers.push_back(observer);
        }
        for (int frame = 1; frame <= frames; ++frame) {
            // The flags are set before the frame runs, so an observer due from frame 6 is already
            // seen by that frame's check.
            for (std::size_t i = 0; i < observers.size(); ++i)
                if (observers[i] && renderedFrom[i] > 0 && frame >= renderedFrom[i])
                    observers[i]->isRendered = true;
            Engine::Application::RunFrames(1, Frame);
            // The report is recognised by its log line; if none appears within the limit the
            // result is 0, which the table uses for a report that never comes.
            if (Logged("HandleFinishCheck"))
                return frame;
        }
        return 0;
    }
};

TEST_P(RenderingCheckerTest, ReportsOneFrameAfterTheLastWindowIsFoundRendered)
{
    const WindowCase c = GetParam();
    auto* checker = Engine::GameObject::Create("Checker")->AddComponent<RenderingChecker>();
    checker->bundleCount = c.bundleCount;
    EXPECT_EQ(RunUntilReport(*checker, c.renderedFrom, 40), c.expectedReportFrame);
    if (c.expectedReportFrame > 0) {
        EXPECT_TRUE(Veilmaster::instance()->readyToNextScene);
    }
}

// The check starts in frame 1 and looks at one window a frame.
INSTANTIATE_TEST_SUITE_P(
    Windows, RenderingCheckerTest,
    ::testing::Values(WindowCase{"TenInWindowsOfFour", 4, std::vector<int>(10, 1), 4},
                      WindowCase{"LastWindowLate", 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6}, 7},
                      WindowCase{"FirstWindowLate", 4, {1, 5, 1, 1, 1, 1, 1, 1, 1, 1}, 8},
                      WindowCase{"OneWindowWhenBundleCoversTheList", 10, std::vector<int>(10, 1), 2},
                      WindowCase{"EmptyList", 3, {}, 2}, WindowCase{"BundleCountZeroNeverReports", 0, {1, 1}, 0},
                      WindowCase{"UnrenderedObserverHoldsItsWindow", 2, {1, 1, 0, 1}, 0},
                      WindowCase{"EmptyEntryHoldsItsWindow", 2, {1, -1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// This and the tests below share the parameterised fixture but are plain tests, so GetParam must
// not be called in them.
TEST_F(RenderingCheckerTest, WaitsItsDelayBeforeTheFirstCheck)
{
    auto* checker = Engine::GameObject::Create("Checker")->AddComponent<RenderingChecker>();
    checker->bundleCount = 1;
    checker->delayTime = 0.5f;
    const int frame = RunUntilReport(*checker, {1}, 60);
    // Started in frame 1, so the delay ends about frame 31; one check, one frame.
    EXPECT_GE(frame, 31);
    // The upper bound leaves a few frames for the check, the report and rounding in the summed
    // time. A missing report gives 0 and fails the lower bound.
    EXPECT_LE(frame, 34);
}

TEST_F(RenderingCheckerTest, ReportMakesAnIdleKeptDirectorWhenNoneExists)
{
    auto* checker = Engine::GameObject::Create("Checker")->AddComponent<RenderingChecker>();
    checker->bundleCount = 1;
    ASSERT_EQ(RunUntilReport(*checker, {}, 5), 2);
    // The object is looked up by name before this test first calls instance(), so finding it shows
    // that the report created it.
    Engine::GameObject* object = Engine::GameObject::Find("Veilmaster");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Layer(), 31);
    EXPECT_TRUE(object->KeptAcrossLoads());
    EXPECT_EQ(object->GetComponent<Veilmaster>(), Veilmaster::instance());
    EXPECT_TRUE(Veilmaster::instance()->readyToNextScene);
}

TEST_F(RenderingCheckerTest, LeavingItsSceneUnloadsTheQueuedTextures)
{
    auto* manager = Engine::GameObject::Create("Overlay")->AddComponent<Manager::ResourceManager>();
    // One empty entry is enough to make the queue's length show up in the log.
    manager->needRemove.push_back(nullptr);
    auto* checker = Engine::GameObject::Create("Checker")->AddComponent<RenderingChecker>();
    // The checker is destroyed without a frame having run, so the unloading comes from its
    // OnDestroy and not from a finished check.
    Engine::DestroyImmediate(&checker->GetGameObject());
    EXPECT_TRUE(Logged("RenderingChecker OnDestroy + UnloadTextures()"));
    EXPECT_TRUE(Logged("needRemove.Count: 1"));
    EXPECT_TRUE(manager->needRemove.empty());
}

} // namespace
} // namespace Brenso::Game::Testing
