// Shaders found by name: "Brenso/Sprite" is the file shaders/Brenso/Sprite.glsl under a resource
// root. A file holds both stages, each after a line "@vertex" or "@fragment"; the stage bodies
// stay within what GLSL 3.30 core and GLSL ES 3.00 both accept (no version line: the device adds
// it). Vertex inputs: a_position (vec3), a_uv (vec2), a_color (vec4); u_viewProjection (mat4).
// A line "@include Brenso/Common/X" stands for the lines of the file shaders/Brenso/Common/X.glsl,
// so shaders share their common stages.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

class Shader {
public:
    Shader(std::string name, std::string vertexBody, std::string fragmentBody);
    ~Shader();

    // Cached by name; null when no file has that name or it lacks a stage (one console line per
    // name for the whole run).
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Splits a shader file into its stages; false when one is missing.
    static bool SplitStages(const std::string& source, std::string& vertex, std::string& fragment);
    static void ClearCache();
    // The file's text with its includes expanded; nullopt when it or an include is missing.
    static std::optional<std::string> LoadSource(const std::string& name, int depth = 0);

    const std::string& Name() const { return name_; }
    // The program on the current device; 0 when it does not compile (logged once per device).
    GpuHandle Program();

private:
    std::string name_;
    std::string vertexBody_;
    std::string fragmentBody_;
    GpuHandle program_ = 0;
    int generation_ = 0;
};

} // namespace Brenso::Render
