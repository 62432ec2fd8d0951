// Shaders by name.
#include "platform/render/Shader.h"

#include <map>
#include <set>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Graphics.h"

namespace Brenso::Render {

namespace {
// Turns a shader name into a shared, cached Shader and compiles it only when a program is asked
// for. Find reads the text through LoadSource, which expands includes recursively, then
// SplitStages cuts it into vertex and fragment bodies. The bodies stay in the object so that
// Program can build again after a device change. The map shares ownership of found shaders, so
// they live at least until ClearCache.
std::map<std::string, std::shared_ptr<Shader>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}
} // namespace

Shader::Shader(std::string name, std::string vertexBody, std::string fragmentBody)
    : name_(std::move(name)), vertexBody_(std::move(vertexBody)), fragmentBody_(std::move(fragmentBody))
{}

Shader::~Shader()
{
    if (program_ != 0 && generation_ == Graphics::DeviceGeneration()) {
        Graphics::Device().DestroyProgram(program_);
    }
}

bool Shader::SplitStages(const std::string& source, std::string& vertex, std::string& fragment)
{
    std::istringstream lines(source);
    std::string line;
    // Lines before the first marker are dropped while this is null; a repeated marker goes on
    // appending to the same stage.
    std::string* current = nullptr;
    bool sawVertex = false, sawFragment = false;
    vertex.clear();
    fragment.clear();
    while (std::getline(lines, line)) {
        if (line.rfind("@vertex", 0) == 0) {
            current = &vertex;
            sawVertex = true;
        } else if (line.rfind("@fragment", 0) == 0) {
            current = &fragment;
            sawFragment = true;
        } else if (current != nullptr) {
            *current += line;
            *current += '\n';
        }
    }
    return sawVertex && sawFragment;
}

std::optional<std::string> Shader::LoadSource(const std::string& name, int depth)
{
    const std::optional<std::string> text = Engine::Resources::LoadText("shaders/" + name + ".glsl");
    // Depths 0 to 4 are accepted, so a fifth nested include fails and a file that includes itself
    // ends in nullopt instead of recursing forever.
    if (!text || depth > 4) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    std::string line, expanded;
    while (std::getline(lines, line)) {
        if (line.rfind("@include ", 0) == 0) {
            // The prefix is nine characters with its space, so "@include Brenso/Common/X" loads
            // "Brenso/Common/X".
            const std::optional<std::string> included = LoadSource(line.substr(9), depth + 1);
            if (!included) {
                Engine::Log::Error("Shader " + name + ": cannot include " + line.substr(9));
                return std::nullopt;
            }
            expanded += *included;
        } else {
            expanded += line;
            expanded += '\n';
        }
    }
    return expanded;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name)
{
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    const std::optional<std::string> source = LoadSource(name, 0);
    std::string vertex, fragment;
    if (!source || !SplitStages(*source, vertex, fragment)) {
        // Looked up again next time (a resource root may be added), but reported once.
        static std::set<std::string> reported;
        if (reported.insert(name).second) {
            Engine::Log::Error("Shader not found: " + name);
        }
        return nullptr;
    }
    auto shader = std::make_shared<Shader>(name, std::move(vertex), std::move(fragment));
    cache.emplace(name, shader);
    return shader;
}

// Shaders still held elsewhere stay alive; a later Find reads the file again and returns a
// different object.
void Shader::ClearCache() { Cache().clear(); }

GpuHandle Shader::Program()
{
    if (generation_ != Graphics::DeviceGeneration()) {
        // Stored before the build is tried, so a failed compile leaves 0 and is not tried again
        // until the device changes.
        generation_ = Graphics::DeviceGeneration();
        try {
            program_ = Graphics::Device().CreateProgram(name_, vertexBody_, fragmentBody_);
        } catch (const std::exception& error) {
            Engine::Log::Error(error.what());
            program_ = 0;
        }
    }
    return program_;
}

} // namespace Brenso::Render
