// SkeletalFactory: loads armature data by resource path ("armatures/Emberkid") and builds named
// armatures of named data onto scene objects.
#pragma once

#include "platform/skeletal/ArmatureComponent.h"
#include "platform/skeletal/ArmatureData.h"

#include <memory>
#include <string>

namespace Brenso::Engine {
class GameObject;
}

namespace Brenso::Skeletal {

class SkeletalFactory {
public:
    // Loads (or returns the already loaded) data of the file; its "name" then names it for
    // BuildArmatureComponent. Null, with a console line, when the file is missing or invalid.
    static std::shared_ptr<const ArmatureData> LoadData(const std::string& resourcePath, float armatureScale = 1.0f,
                                                        float textureScale = 1.0f);
    // Registers data parsed elsewhere (tests) under its name.
    static void AddData(std::shared_ptr<const ArmatureData> data);
    static std::shared_ptr<const ArmatureData> FindData(const std::string& dataName);
    static void Clear();

    // Adds an ArmatureComponent showing `armatureName` of `dataName` to `object`. Null, with a
    // console line, when the data or the armature is unknown or the object is null.
    static ArmatureComponent* BuildArmatureComponent(const std::string& armatureName, const std::string& dataName,
                                                     Engine::GameObject* object);
};

} // namespace Brenso::Skeletal
