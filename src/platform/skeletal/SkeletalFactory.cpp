// SkeletalFactory: data by resource path and by name.
#include "platform/skeletal/SkeletalFactory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <map>

namespace Brenso::Skeletal {
namespace {
// Keeps two process-wide tables of shared armature data: parsed files by path and both scales, and
// the data set that currently answers to each name. LoadData fills both and AddData only the
// second. BuildArmatureComponent looks at names alone, so data must be loaded or added before an
// armature of it can be built.
struct Loaded {
    std::string path;
    float armatureScale;
    float textureScale;
    std::shared_ptr<const ArmatureData> data;
};
std::vector<Loaded>& LoadedFiles()
{
    static std::vector<Loaded> files;
    return files;
}
std::map<std::string, std::shared_ptr<const ArmatureData>>& ByName()
{
    static std::map<std::string, std::shared_ptr<const ArmatureData>> names;
    return names;
}
} // namespace

std::shared_ptr<const ArmatureData> SkeletalFactory::LoadData(const std::string& resourcePath, float armatureScale,
                                                              float textureScale)
{
    for (const Loaded& l : LoadedFiles())
        if (l.path == resourcePath && l.armatureScale == armatureScale && l.textureScale == textureScale) {
            // Registered again on a hit, because a file with the same data name, or this file at
            // another scale, may have taken the name since.
            AddData(l.data);
            return l.data;
        }
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::Log::Error("Skeletal: no armature data at " + resourcePath);
        return nullptr;
    }
    std::string error;
    auto data = ArmatureData::Parse(*text, armatureScale, textureScale, &error);
    // A failed load is not stored, so the next call for this path reads and parses the text again.
    if (!data) {
        Engine::Log::Error("Skeletal: " + resourcePath + ": " + error);
        return nullptr;
    }
    LoadedFiles().push_back({resourcePath, armatureScale, textureScale, data});
    AddData(data);
    return data;
}

void SkeletalFactory::AddData(std::shared_ptr<const ArmatureData> data)
{
    // std::move is only a cast here: data->Name() is read before the assignment empties data. A
    // later set with the same name replaces the earlier one.
    if (data)
        ByName()[data->Name()] = std::move(data);
}

std::shared_ptr<const ArmatureData> SkeletalFactory::FindData(const std::string& dataName)
{
    auto it = ByName().find(dataName);
    return it == ByName().end() ? nullptr : it->second;
}

void SkeletalFactory::Clear()
{
    // Drops only the tables' references; data still held through a shared_ptr elsewhere lives on.
    LoadedFiles().clear();
    ByName().clear();
}

ArmatureComponent* SkeletalFactory::BuildArmatureComponent(const std::string& armatureName, const std::string& dataName,
                                                           Engine::GameObject* object)
{
    auto data = FindData(dataName);
    // The definition points into the data set, so it is valid only while a shared_ptr keeps that
    // set alive.
    const ArmatureDefinition* definition = data ? data->FindArmature(armatureName) : nullptr;
    if (!object || !definition) {
        Engine::Log::Error("Skeletal: cannot build armature " + armatureName + " of " + dataName);
        return nullptr;
    }
    return object->AddComponent<ArmatureComponent>(std::make_unique<Armature>(data, *definition));
}

} // namespace Brenso::Skeletal
