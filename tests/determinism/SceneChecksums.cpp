// Runs every canonical scene for the given number of steps (10,000 by default) and prints
// "<scene> <checksum>" per line.
#include <cstdio>
#include <cstdlib>

#include "CanonicalScenes.h"

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto dt = Brenso::FixedNumber::FromFloat(1.0f / 30.0f);
    for (const auto& scene : Brenso::Physics::Testing::CanonicalScenes()) {
        auto world = scene.Build();
        for (int i = 0; i < steps; ++i)
            world->Step(dt);
        std::printf("%s %s\n", scene.Name.c_str(), world->ChecksumText().c_str());
    }
    return 0;
}
