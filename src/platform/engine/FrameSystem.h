// A layer that takes part in every frame without being a scene object: the window and input
// (BeginFrame polls events), rendering (Render draws the cameras; end-of-frame routines run after
// it, so they see a finished frame), presentation (EndFrame swaps buffers) and audio.
#pragma once

#include <type_traits>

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

// The per-frame calls a system type overrides; the frame loop calls a system only for those.
enum FramePhase : unsigned char {
    BeginFramePhase = 1,
    RenderPhase = 2,
    EndFramePhase = 4,
    AllFramePhases = 7,
};

// &T::BeginFrame names FrameSystem's own unless a class from FrameSystem down to T declares one;
// the base type itself stands for any system.
template <class T> constexpr unsigned char FramePhasesOf()
{
    using Call = void (FrameSystem::*)();
    if constexpr (std::is_same_v<T, FrameSystem>)
        return AllFramePhases;
    else
        return (std::is_same_v<decltype(&T::BeginFrame), Call> ? 0 : BeginFramePhase) |
               (std::is_same_v<decltype(&T::Render), Call> ? 0 : RenderPhase) |
               (std::is_same_v<decltype(&T::EndFrame), Call> ? 0 : EndFramePhase);
}

} // namespace Brenso::Engine
