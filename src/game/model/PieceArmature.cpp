// Skeletal art of the pieces.
#include "game/model/PieceArmature.h"

#include "platform/engine/Application.h"
#include "platform/skeletal/SkeletalFactory.h"

namespace Brenso::Game::Model {

namespace {
// Read on each Build, so a change affects later builds and leaves existing armatures alone.
bool buildWhenHeadless = false;
}

void PieceArmature::SetBuildWhenHeadless(bool build) { buildWhenHeadless = build; }

bool PieceArmature::Builds() { return buildWhenHeadless || !Engine::Application::IsHeadless(); }

Skeletal::ArmatureComponent* PieceArmature::Build(const std::string& dataName, const std::string& armatureName,
                                                  Engine::GameObject& object, int sortingOrder)
{
    // Tested before loading, so a run that builds no art reads no art data; an empty name means no
    // art.
    if (!Builds() || dataName.empty())
        return nullptr;
    const auto data = Skeletal::SkeletalFactory::LoadData("armatures/" + dataName, ARMATURE_SCALE, TEXTURE_SCALE);
    if (!data)
        return nullptr;
    Skeletal::ArmatureComponent* view =
        Skeletal::SkeletalFactory::BuildArmatureComponent(armatureName, data->Name(), &object);
    // Loaded data may still lack the named armature; the null is passed on, so callers must check
    // the result.
    if (view) {
        view->SetSortingLayer(SORTING_LAYER);
        view->SetSortingOrder(sortingOrder);
    }
    return view;
}

} // namespace Brenso::Game::Model
