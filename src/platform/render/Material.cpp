// Material properties.
#include "platform/render/Material.h"

namespace Brenso::Render {

namespace {
// Looks up a named value and yields it only if it is held as exactly the requested type; the
// getters then supply their defaults. Plain values and textures live in separate maps, so one name
// can exist in both.
template <class T> std::optional<T> Read(const std::map<std::string, UniformValue>& values, const std::string& name)
{
    auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    // No conversion takes place: after SetInt("x", 3), GetFloat("x") finds an int and returns 0.
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}
} // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader))
{
    values_["_Color"] = Engine::Color::White();
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    if (texture) {
        // Null is never stored, so an entry in textures_ always has a texture and HasProperty can
        // rely on the key alone.
        textures_[name] = std::move(texture);
    } else {
        textures_.erase(name);
    }
}

float Material::GetFloat(const std::string& name) const { return Read<float>(values_, name).value_or(0.0f); }
int Material::GetInt(const std::string& name) const { return Read<int>(values_, name).value_or(0); }
Engine::Color Material::GetColor(const std::string& name) const
{
    return Read<Engine::Color>(values_, name).value_or(Engine::Color::White());
}
Vector4 Material::GetVector(const std::string& name) const { return Read<Vector4>(values_, name).value_or(Vector4{}); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const
{
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

} // namespace Brenso::Render
