// A shader with named, typed properties (float, int, colour, vector, texture). The main colour
// is "_Color" and the main texture "_MainTex"; every property reaches the shader as the uniform
// of the same name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/Vector4.h"

namespace Brenso::Render {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    Engine::Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Engine::Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    void SetFloat(const std::string& name, float value) { values_[name] = value; }
    void SetInt(const std::string& name, int value) { values_[name] = value; }
    void SetColor(const std::string& name, Engine::Color value) { values_[name] = value; }
    void SetVector(const std::string& name, Vector4 value) { values_[name] = value; }
    // A null texture removes the property.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // Missing properties read as 0 / white / zero / null; a property of another kind reads as missing.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;
    Engine::Color GetColor(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return values_.count(name) || textures_.count(name); }

    const std::map<std::string, UniformValue>& Values() const { return values_; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return textures_; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, UniformValue> values_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

} // namespace Brenso::Render
