// The application loop. A frame, in order:
//   time step; frame systems' BeginFrame; main-thread dispatcher; a requested scene load;
//   fixed steps (FixedUpdate, as many as the accumulated time needs); Start of components that
//   have not started; Update; routines; LateUpdate; deferred destroys; frame systems' Render;
//   end-of-frame routines; deferred destroys again; frame systems' EndFrame.
// Tests run it frame by frame with RunFrames and an injected frame time; headless mode has no
// window (the render layer reads IsHeadless and registers a headless backend).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"

namespace Brenso::Engine {

enum class PlatformKind { Desktop, Android };

struct ApplicationOptions {
    bool headless = false;
    // Searched in order; the app passes: an extra root from the command line (if any), the
    // source tree's assets/ and the build's generated assets.
    std::vector<std::filesystem::path> assetRoots;
    // Stored settings and logs; empty: $XDG_DATA_HOME/brenso (or ~/.local/share/brenso).
    std::filesystem::path dataPath;
    static constexpr int DefaultScreenWidth = 1280;
    static constexpr int DefaultScreenHeight = 720;
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;
    int screenWidth = DefaultScreenWidth;
    int screenHeight = DefaultScreenHeight;
    int targetFrameRate = 60;
    float fixedDeltaTime = 0.02f;
    // Longest step a single frame may take (a stall does not run hundreds of fixed steps).
    float maximumDeltaTime = DefaultMaximumDeltaTime;
};

class Application {
public:
    // Resets every engine service and applies the options. Call once before anything else; a
    // second Init (tests) shuts the previous run down first.
    static void Init(const ApplicationOptions& options);
    // Real-time loop until Quit(); frames are paced to the target frame rate.
    static void Run();
    // n frames of exactly frameSeconds each (tests, headless replays).
    static void RunFrames(int n, float frameSeconds);
    static void Frame(float unscaledStep);
    static void Quit();
    static bool IsQuitting();
    // OnApplicationQuit to every component, then every object destroyed, then systems shut down.
    static void Shutdown();
    static bool IsInitialized();

    static bool IsHeadless();
    static PlatformKind Platform();
    static const std::filesystem::path& PersistentDataPath();
    // The resource roots Init was given (what a run lays its own extra roots in front of).
    static const std::vector<std::filesystem::path>& AssetRoots();
    static int ScreenWidth() { return screen_.width; }
    static int ScreenHeight() { return screen_.height; }
    static void SetScreenSize(int width, int height); // the window layer reports resizes
    // Changes whenever the screen size does (and at Init): what was worked out from the size
    // holds while it stands still.
    static std::uint32_t ScreenStamp() { return screen_.stamp; }

    // Systems are not owned; they must outlive their registration. A system is called only in
    // the phases that T (its type as given here) overrides: register it as its own type.
    template <class T> static void AddSystem(T* system) { AddSystem(system, FramePhasesOf<T>()); }
    static void AddSystem(FrameSystem* system, unsigned char phases);
    static void RemoveSystem(FrameSystem* system);

private:
    // Inline readers: cameras and screen anchors ask for it several times a frame.
    struct Screen {
        int width;
        int height;
        std::uint32_t stamp;
    };
    static inline constinit Screen screen_{ApplicationOptions::DefaultScreenWidth,
                                           ApplicationOptions::DefaultScreenHeight, 0};
};

} // namespace Brenso::Engine
