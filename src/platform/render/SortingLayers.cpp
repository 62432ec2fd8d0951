// Sorting layer table.
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/engine/Log.h"

namespace Brenso::Render {

namespace {
// Holds the ordered layer names, where a name's index is its drawing order. Define replaces the
// whole list and raises the generation, and OrderOf finds names by linear search.
std::vector<std::string>& Layers()
{
    static std::vector<std::string> layers{"Default"};
    return layers;
}
} // namespace

void SortingLayers::Define(const std::vector<std::string>& namesInOrder)
{
    std::vector<std::string> layers;
    if (std::find(namesInOrder.begin(), namesInOrder.end(), "Default") == namesInOrder.end()) {
        layers.push_back("Default");
    }
    for (const std::string& name : namesInOrder) {
        // Duplicates keep their first place: {"UI", "Back", "UI"} becomes Default, UI, Back with
        // orders 0, 1, 2. A listed "Default" keeps the place it was given.
        if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
            layers.push_back(name);
        }
    }
    Layers() = std::move(layers);
    ++generation_;
}

int SortingLayers::OrderOf(const std::string& name)
{
    const auto& layers = Layers();
    auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end()) {
        return static_cast<int>(found - layers.begin());
    }
    static std::set<std::string> warned;
    if (warned.insert(name).second) {
        Engine::Log::Warning("Unknown sorting layer " + name + ", drawn as Default");
    }
    // Ends after one more call, since both the initial list and Define guarantee "Default".
    return OrderOf("Default");
}

bool SortingLayers::Exists(const std::string& name)
{
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

} // namespace Brenso::Render
