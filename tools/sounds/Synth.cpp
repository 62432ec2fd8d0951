// Synth: oscillators, envelopes, sweeps and a one-pole filter; nothing more is needed for short
// game sounds and chiptune loops.
#include "Synth.h"

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Brenso::Tools::Sounds {
namespace {

// Synthesises clips by adding up voices in one float buffer. RenderClip turns each JSON track into
// settings and a note list, then runs every note sample by sample through sweep, vibrato,
// oscillator, filter, envelope and tremolo before mixing it in. Saturation and edge fades come
// last, on the finished mix. All tracks draw from one seeded noise generator, so a recipe repeats
// its noise from run to run, but reordering noise tracks or notes changes it.
struct Track {
    std::string wave = "square";
    double volume = 0.2;
    double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.05;
    double sweep = 1.0; // end/start frequency ratio over each note
    double vibratoRate = 0, vibratoDepth = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double lowpass = 0; // cutoff in Hz, 0 for none
    double step = 0;    // seconds per step
    double duty = 0.5;
    std::vector<Note> notes;
    int patternSteps = 0;
};

double Value(const nlohmann::json& j, const char* key, double fallback)
{
    return j.contains(key) ? j.at(key).get<double>() : fallback;
}

// Absent settings keep the Track defaults and an absent step falls back to the clip's, but a
// missing "pattern" throws.
Track ReadTrack(const nlohmann::json& j, double clipStep)
{
    Track t;
    t.wave = j.value("wave", t.wave);
    t.volume = Value(j, "volume", t.volume);
    if (j.contains("env")) {
        auto e = j.at("env");
        t.attack = e.at(0).get<double>();
        t.decay = e.at(1).get<double>();
        t.sustain = e.at(2).get<double>();
        t.release = e.at(3).get<double>();
    }
    t.sweep = Value(j, "sweep", t.sweep);
    if (j.contains("vibrato")) {
        t.vibratoRate = j["vibrato"][0];
        t.vibratoDepth = j["vibrato"][1];
    }
    if (j.contains("tremolo")) {
        t.tremoloRate = j["tremolo"][0];
        t.tremoloDepth = j["tremolo"][1];
    }
    t.lowpass = Value(j, "lowpass", 0);
    t.duty = Value(j, "duty", t.duty);
    t.step = Value(j, "step", clipStep);
    std::string pattern = j.at("pattern").get<std::string>();
    t.notes = ParsePattern(pattern);
    // Tokens are counted separately because the notes don't record trailing rests: "C5 - . ."
    // gives one note of length 2 but a pattern of 4 steps.
    std::istringstream tokens(pattern);
    std::string token;
    while (tokens >> token)
        ++t.patternSteps;
    return t;
}

double Oscillator(const std::string& wave, double phase, double duty, std::mt19937& noise)
{
    // Only the fraction of the phase matters, so p stays in 0..1 however long the note runs.
    double p = phase - std::floor(phase);
    if (wave == "sine")
        return std::sin(2 * std::numbers::pi * p);
    if (wave == "square")
        return p < duty ? 1.0 : -1.0;
    // Starts at 1, falls to -1 at p = 0.5 and climbs back.
    if (wave == "triangle")
        return 4.0 * std::abs(p - 0.5) - 1.0;
    if (wave == "saw")
        return 2.0 * p - 1.0;
    if (wave == "noise")
        return std::uniform_real_distribution<double>(-1.0, 1.0)(noise);
    throw std::runtime_error("unknown wave " + wave);
}

// Release multiplies whatever level the earlier stages give. With the default settings and a note
// held 0.125 s, time 0.15 is halfway through the release, so the level is 0.6 * 0.5 = 0.3. A zero
// attack or decay never divides, since its branch is then skipped.
double Envelope(const Track& t, double time, double held)
{
    double level;
    if (time < t.attack)
        level = time / t.attack;
    else if (time < t.attack + t.decay)
        level = 1.0 - (1.0 - t.sustain) * (time - t.attack) / t.decay;
    else
        level = t.sustain;
    if (time > held) {
        double r = (time - held) / std::max(t.release, 1e-4);
        level *= std::max(0.0, 1.0 - r);
    }
    return level;
}

} // namespace

double NoteFrequency(const std::string& name)
{
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note " + name);
    int semitone = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        throw std::runtime_error("bad note " + name);
    int octave = std::stoi(name.substr(i));
    // Octaves change at C and A4 lands on 69, the 440 Hz reference: (4 + 1) * 12 + 9. C5 gives 72,
    // three semitones higher, about 523 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> ParsePattern(const std::string& pattern)
{
    std::vector<Note> notes;
    std::istringstream tokens(pattern);
    std::string token;
    int step = 0;
    bool holding = false;
    while (tokens >> token) {
        // A hold after a rest or at the start lengthens nothing but still takes up a step. "C5 - .
        // E5" yields C5 at step 0 with length 2 and E5 at step 3.
        if (token == "-") {
            if (holding)
                ++notes.back().length;
        } else if (token == ".") {
            holding = false;
        } else {
            notes.push_back(Note{step, 1, NoteFrequency(token)});
            holding = true;
        }
        ++step;
    }
    return notes;
}

std::vector<float> RenderClip(const nlohmann::json& recipe, int sampleRate)
{
    double clipStep = Value(recipe, "step", 0.125);
    bool loop = recipe.value("loop", false);
    std::vector<Track> tracks;
    for (auto& j : recipe.at("tracks"))
        tracks.push_back(ReadTrack(j, clipStep));

    // A looping clip lasts exactly its step count; a one-shot lasts until its last release ends.
    double length = 0;
    // A positive "steps" sets the length of every track: shorter patterns repeat to fill it and
    // longer ones are cut off.
    int steps = recipe.value("steps", 0);
    for (auto& t : tracks) {
        int trackSteps = steps > 0 ? steps : t.patternSteps;
        double tail = loop ? 0 : t.release;
        length = std::max(length, trackSteps * t.step + tail);
    }
    size_t total = size_t(std::ceil(length * sampleRate));
    std::vector<float> out(total, 0.0f);
    std::mt19937 noise(recipe.value("seed", 7u));

    for (auto& t : tracks) {
        int trackSteps = steps > 0 ? steps : t.patternSteps;
        // Rounds up so a partial last repeat is still played: 16 steps of a 6-step pattern need 3
        // repeats, and notes from step 16 on are skipped. An empty pattern gets none, which also
        // avoids dividing by zero.
        int repeats = t.patternSteps > 0 ? (trackSteps + t.patternSteps - 1) / t.patternSteps : 0;
        double filtered = 0;
        // Share of the gap to the new sample that the filter closes each time; 1000 Hz at 22050
        // gives about 0.25, and 1 passes the signal unchanged.
        double alpha = t.lowpass > 0 ? 1.0 - std::exp(-2 * std::numbers::pi * t.lowpass / sampleRate) : 1.0;
        for (int r = 0; r < repeats; ++r) {
            for (const Note& n : t.notes) {
                int first = r * t.patternSteps + n.step;
                if (first >= trackSteps)
                    continue;
                double start = first * t.step;
                // A note running past the track's end is shortened: length 4 starting at step 14
                // of 16 is held for 2.
                double held = std::min(n.length, trackSteps - first) * t.step;
                size_t count = size_t((held + t.release) * sampleRate);
                double phase = 0;
                for (size_t i = 0; i < count; ++i) {
                    double time = double(i) / sampleRate;
                    // The sweep finishes when the hold does, so the release keeps the final pitch.
                    double progress = std::min(1.0, time / std::max(held, 1e-4));
                    double f = n.frequency * std::pow(t.sweep, progress);
                    if (t.vibratoDepth > 0)
                        f *= 1.0 + t.vibratoDepth * std::sin(2 * std::numbers::pi * t.vibratoRate * time);
                    // Phase is accumulated rather than computed as frequency times time, so sweep
                    // and vibrato bend the pitch without jumps in the waveform.
                    phase += f / sampleRate;
                    double s = Oscillator(t.wave, phase, t.duty, noise);
                    filtered += alpha * (s - filtered);
                    double level = Envelope(t, time, held) * t.volume;
                    if (t.tremoloDepth > 0)
                        level *=
                            1.0 - t.tremoloDepth * 0.5 * (1 + std::sin(2 * std::numbers::pi * t.tremoloRate * time));
                    // Release tails can run past the buffer. One-shots stop there, while loops
                    // wrap by modulo, which also copes with tails longer than the whole clip.
                    size_t at = size_t(start * sampleRate) + i;
                    if (at >= total) {
                        if (!loop || total == 0)
                            break;
                        at %= total;
                    }
                    out[at] += float(filtered * level);
                }
            }
        }
    }
    // Gentle saturation keeps stacked voices from clipping harshly.
    double gain = Value(recipe, "gain", 1.0);
    // Gain goes in before tanh, so raising it adds saturation and never pushes a sample beyond
    // -1..1.
    for (float& s : out)
        s = float(std::tanh(s * gain));
    // Short fades at both ends of one-shots avoid clicks.
    if (!loop) {
        // Each fade lasts 1/200 s, 110 samples at 22050, and is capped at half the clip so the two
        // never overlap.
        size_t fade = std::min<size_t>(total / 2, size_t(sampleRate / 200));
        for (size_t i = 0; i < fade; ++i) {
            float k = float(i) / float(fade);
            out[i] *= k;
            out[total - 1 - i] *= k;
        }
    }
    return out;
}

} // namespace Brenso::Tools::Sounds
