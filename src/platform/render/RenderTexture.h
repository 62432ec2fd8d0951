// An off-screen render target: cameras draw into it, Texture::ReadPixels reads from it while it
// is the active target.
#pragma once

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    GpuHandle Target();
    GpuHandle ColorTexture();

    // The target that reads go to and that cameras without a target of their own draw into;
    // null is the screen. A destroyed render texture stops being active.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);
    // Binds the active target (or the screen) on the device.
    static void BindActive();

private:
    void Ensure();

    int width_;
    int height_;
    int depthBits_;
    GpuHandle target_ = 0;
    GpuHandle colour_ = 0;
    int generation_ = 0;
};

} // namespace Brenso::Render
