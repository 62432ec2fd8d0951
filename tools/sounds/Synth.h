// Synth: renders a clip recipe (tracks of notes on a step grid) into mono samples.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Brenso::Tools::Sounds {

struct Note {
    int step = 0;   // first step of the note
    int length = 1; // steps it lasts, held notes included
    double frequency = 0;
};

// Parses "C5 - . E5 F#4 Bb3": a note name starts a note, "-" holds the previous one, "." rests.
// Throws std::runtime_error on a token it cannot read.
std::vector<Note> ParsePattern(const std::string& pattern);
double NoteFrequency(const std::string& name);

// Renders one clip recipe at `sampleRate`. Looping clips wrap the tails of their last notes round
// to the beginning so the loop point cannot click.
std::vector<float> RenderClip(const nlohmann::json& recipe, int sampleRate);

} // namespace Brenso::Tools::Sounds
