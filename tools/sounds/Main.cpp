// brenso-sounds: reads the clip recipes and writes one WAV per clip into the output folder.
#include "Synth.h"
#include "WavWriter.h"

#include <fstream>
#include <iostream>

// Turns one JSON recipe file into a folder of WAV files, rendering and writing clip after clip at
// one shared sample rate. A missing file, malformed recipe or failed write surfaces as an
// exception and ends the run with exit code 1; a wrong argument count gives 2.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: brenso-sounds <clips.json> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        nlohmann::json recipes = nlohmann::json::parse(in);
        int sampleRate = recipes.value("sampleRate", 22050);
        std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        // The clip's key becomes its file name, and the first failure stops the loop, leaving
        // earlier clips written.
        for (auto& [name, recipe] : recipes.at("clips").items()) {
            auto samples = Brenso::Tools::Sounds::RenderClip(recipe, sampleRate);
            if (!Brenso::Tools::Sounds::WriteWav(folder / (name + ".wav"), samples, sampleRate))
                throw std::runtime_error("cannot write " + name);
        }
    } catch (const std::exception& e) {
        std::cerr << "brenso-sounds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
