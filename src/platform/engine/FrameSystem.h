// A layer that takes part in every frame without being a scene object: the window and input
// (BeginFrame polls events), rendering (Render draws the cameras; end-of-frame routines run after
// it, so they see a finished frame), presentation (EndFrame swaps buffers) and audio.
#pragma once

namespace Brenso::Engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Called once when the application shuts down, after the scene objects are gone.
    virtual void Shutdown() {}
};

} // namespace Brenso::Engine
