// Hazard: a piece that kills the characters it is deadly to on contact: the rivers (fire kills
// water, water kills fire, toxic kills both) and the spikes (both).
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class Hazard : public BaseObject {
public:
    void UpdateEvent() override;

protected:
    virtual bool Kills(bool isEmberkid) const = 0;
};

// A river piece on the body of one run of river cells; the indices name the run's cells.
class River : public Hazard {
public:
    int rightColIndex = 0, rightRowIndex = 0, leftColIndex = 0, leftRowIndex = 0;
};

class FireRiver : public River {
protected:
    bool Kills(bool isEmberkid) const override { return !isEmberkid; }
};

class WaterRiver : public River {
protected:
    bool Kills(bool isEmberkid) const override { return isEmberkid; }
};

class ToxicRiver : public River {
protected:
    bool Kills(bool) const override { return true; }
};

class Spike : public Hazard {
public:
    static void Describe(Engine::FieldSet<Spike>& f) { DescribeBase(f); }

protected:
    bool Kills(bool) const override { return true; }
};

} // namespace Brenso::Game::Model
