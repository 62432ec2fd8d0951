// NodeObject and Button: the switch family. A Button's isOn is the signal that platforms, mirrors
// and fans read.
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class NodeObject : public BaseObject {
public:
    NodeObject* child = nullptr;
};

class Button : public NodeObject {
public:
    bool isOn = false;
};

} // namespace Brenso::Game::Model
