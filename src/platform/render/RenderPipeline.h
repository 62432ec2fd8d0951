// Draws cameras: binds the camera's target, clears it by its clear flags, sorts the drawables it
// sees (sorting layer order, sorting order, farther z first, creation order) and batches them.
#pragma once

#include <vector>

#include "platform/render/SpriteBatch.h"

namespace Brenso::Render {

class Camera;
class Drawable;

class RenderPipeline {
public:
    // Neither draws anything while the device wants no geometry (headless, recording nothing).
    static void RenderCamera(Camera& camera);
    // Every camera of Camera::CameraList() in order; the screen is cleared to black first so a
    // frame without cameras is black.
    static void RenderFrame();

    // The drawables `camera` draws this frame, in drawing order. Keeps Drawable::All() in
    // drawing order too, so the next frame's sort finds little to do.
    static std::vector<Drawable*> VisibleDrawables(const Camera& camera);

    // Draw calls of the last RenderFrame / RenderCamera calls since the frame began.
    static int FrameDrawCalls();
    // Off: one draw call per drawable (the reference path of the sprite benchmark).
    static void SetBatching(bool enabled);

    struct SortEntry;

private:
    // Every drawable's entry, in drawing order.
    static const std::vector<SortEntry>& SortedEntries();
    // RenderCamera with the entries already sorted this frame: the cameras of a frame share one sort.
    static void RenderCamera(Camera& camera, const std::vector<SortEntry>& entries);
};

} // namespace Brenso::Render
