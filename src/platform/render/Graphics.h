// The device in use. Until a window opens, a headless device serves, so textures, shaders and
// cameras work in tests without any set-up.
#pragma once

#include <memory>

#include "platform/render/GpuDevice.h"
#include "platform/render/HeadlessDevice.h"

namespace Brenso::Render {

class Graphics {
public:
    static GpuDevice& Device();
    // Replaces the device; objects made on the old one re-create their GPU side lazily.
    static void SetDevice(std::unique_ptr<GpuDevice> device);
    // Back to a fresh headless device.
    static void ResetToHeadless();
    // Bumped whenever the device changes.
    static int DeviceGeneration();

    // What headless devices record: the current one, if headless, and every one made after.
    // Nothing unless a test of drawing asks.
    static void SetHeadlessRecording(HeadlessRecording recording);
    static HeadlessRecording HeadlessRecordingMode();
};

} // namespace Brenso::Render
