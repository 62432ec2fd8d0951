// Renderer sorting layers by name, drawn in their order. "Default" always exists; a name nobody
// defined sorts as "Default" (with one warning per name).
#pragma once

#include <string>
#include <vector>

namespace Brenso::Render {

class SortingLayers {
public:
    // Replaces the layers with these names, in drawing order; "Default" is added first if absent.
    static void Define(const std::vector<std::string>& namesInOrder);
    static int OrderOf(const std::string& name);
    static bool Exists(const std::string& name);
    static const std::vector<std::string>& Names();
    // Changes with every Define, so orders looked up before can be told stale.
    static int Generation() { return generation_; }

private:
    static inline int generation_ = 1;
};

} // namespace Brenso::Render
