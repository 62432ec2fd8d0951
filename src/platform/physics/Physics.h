// Physics: one include for the whole public interface of the engine.
#pragma once

#include "platform/physics/Body.h"
#include "platform/physics/CircleShape.h"
#include "platform/physics/ConvexPartition.h"
#include "platform/physics/EdgeShape.h"
#include "platform/physics/JointFactory.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/StandaloneWorld.h"
#include "platform/physics/World.h"
