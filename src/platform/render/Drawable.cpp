// Drawable registry.
#include "platform/render/Drawable.h"

#include <algorithm>
#include <cmath>

namespace Brenso::Render {

namespace {
std::vector<Drawable*>& Registry() {
    static std::vector<Drawable*> all;
    return all;
}
long long nextSerial = 1;

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Drawable::Drawable() : serial_(nextSerial++) { Registry().push_back(this); }

Drawable::~Drawable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Drawable*>& Drawable::All() { return Registry(); }

GpuVertex MakeVertex(Engine::Vector3 position, float u, float v, Engine::Color color) {
    return GpuVertex{position.x, position.y, position.z, u, v, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace Brenso::Render
