// PieceArmature: the skeletal art of the characters and the doors. Builds a named armature of
// named art data on a piece's scene object, drawn on the "Game" sorting layer. Art only: the
// simulation never reads it, so runs without a window skip it unless asked for.
#pragma once

#include <string>

#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Engine {
class GameObject;
}

namespace Brenso::Game::Model {

class PieceArmature {
public:
    static constexpr float ARMATURE_SCALE = 0.01f;
    static constexpr float TEXTURE_SCALE = 1.0f;
    static constexpr const char* SORTING_LAYER = "Game";

    // The armature `armatureName` of the data `dataName` (read from "armatures/" + dataName) on
    // object, at the sorting order. Null without art: headless, or the data or armature missing
    // (the skeletal layer logs why).
    static Skeletal::ArmatureComponent* Build(const std::string& dataName, const std::string& armatureName,
                                              Engine::GameObject& object, int sortingOrder);
    // Headless runs build no art unless this is set (tests of the art and of its independence).
    static void SetBuildWhenHeadless(bool build);
    static bool Builds();
};

} // namespace Brenso::Game::Model
