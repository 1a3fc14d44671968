// SPDX-License-Identifier: GPL-3.0-or-later
// Computes the game's seven wave-file cues and writes them into the folder named on the
// command line. Every sample comes from the synthesis below: nothing is read from disk.
//
// Usage: makesounds <folder>

#include "desktop/cuefiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr int BitsPerSample = 16;
constexpr int ChannelCount = 1;
constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * Pi;
// Cues are scaled to this loudness (root mean square) unless their peak would then pass
// PeakLevel, about -3 dB below full scale: dense voices and sparse bells sound alike loud.
constexpr double TargetRms = 0.16;
constexpr double PeakLevel = 0.7;
constexpr double FullScale = 32767.0;
// Every file starts and ends softly so that starting or cutting a cue never clicks.
constexpr double FileFadeIn = 0.005;
constexpr double FileFadeOut = 0.03;
// Harmonics above this are left out: they would fold back below the Nyquist frequency.
constexpr double HighestPartial = 16000.0;

using Samples = std::vector<double>;

int sampleCount(double seconds)
{
    return static_cast<int>(std::lround(seconds * SampleRate));
}

// A raised-cosine ramp from 0 to 1 as x goes from 0 to 1: smooth at both ends.
double smoothRamp(double x)
{
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return 0.5 - 0.5 * std::cos(Pi * x);
}

// Partials fade out smoothly towards HighestPartial: one switched off abruptly clicks.
double topFade(double hz)
{
    constexpr double FadeWidth = 3000.0;
    return smoothRamp((HighestPartial - hz) / FadeWidth);
}

// The loudness of one harmonic, given its number (1 = fundamental), its frequency and how
// far through the note we are (0 to 1). Lets one voice routine play brass, vowels or whistles.
using Colour = std::function<double(int harmonic, double hz, double progress)>;

struct Note
{
    double start = 0.0; // seconds from the start of the file
    double length = 0.2;
    double fromHz = 440.0;
    double toHz = 440.0; // the pitch glides from fromHz to toHz along the note
    double glideShape = 1.0; // above 1 the glide starts slowly and hurries at the end
    double level = 1.0;
    double attack = 0.01;
    double release = 0.05;
    double decayPerSecond = 0.0; // exponential fall after the attack
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // as a fraction of the pitch
    Colour colour;
};

void ensureLength(Samples &out, int samples)
{
    if (static_cast<int>(out.size()) < samples)
        out.resize(static_cast<size_t>(samples), 0.0);
}

// Additive synthesis: harmonics of a gliding, vibrating pitch, shaped by the note's envelope.
void addNote(Samples &out, const Note &note)
{
    const int first = sampleCount(note.start);
    const int count = sampleCount(note.length);
    ensureLength(out, first + count);
    // Vibrato may dip below the lower end of the glide; a few spare harmonics cover it.
    const int harmonics = static_cast<int>(HighestPartial / std::min(note.fromHz, note.toHz)) + 2;
    std::vector<double> phases(static_cast<size_t>(harmonics), 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double progress = static_cast<double>(i) / count;
        const double glide = std::pow(progress, note.glideShape);
        // Vibrato grows in over the first half so that the note starts steady.
        const double vibrato = note.vibratoDepth * smoothRamp(progress * 2.0)
                               * std::sin(TwoPi * note.vibratoHz * t);
        const double hz = note.fromHz * std::pow(note.toHz / note.fromHz, glide) * (1.0 + vibrato);
        const double envelope = smoothRamp(t / note.attack) * std::exp(-note.decayPerSecond * t)
                                * smoothRamp((note.length - t) / note.release);
        double value = 0.0;
        for (int k = 1; k <= harmonics; ++k) {
            const double partialHz = hz * k;
            double &phase = phases[static_cast<size_t>(k - 1)];
            phase = std::fmod(phase + TwoPi * partialHz / SampleRate, TwoPi);
            value += note.colour(k, partialHz, progress) * topFade(partialHz) * std::sin(phase);
        }
        out[static_cast<size_t>(first + i)] += note.level * envelope * value;
    }
}

// One partial of a struck sound: a frequency ratio to the strike's pitch, a level and its
// own rate of dying away (bells and glass ring with partials that are not harmonics).
struct Partial
{
    double ratio;
    double level;
    double decayPerSecond;
};

void addStrike(Samples &out, double start, double length, double hz, double level,
               const std::vector<Partial> &partials)
{
    constexpr double StrikeAttack = 0.002;
    constexpr double StrikeRelease = 0.04;
    const int first = sampleCount(start);
    const int count = sampleCount(length);
    ensureLength(out, first + count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double edges = smoothRamp(t / StrikeAttack) * smoothRamp((length - t) / StrikeRelease);
        double value = 0.0;
        for (const Partial &p : partials)
            value += p.level * topFade(hz * p.ratio) * std::exp(-p.decayPerSecond * t)
                     * std::sin(TwoPi * hz * p.ratio * t);
        out[static_cast<size_t>(first + i)] += level * edges * value;
    }
}

// Brass-like: strong low harmonics, brighter as the note swells in.
double brass(int harmonic, double, double progress)
{
    const double brightness = 1.1 + 0.5 * smoothRamp(progress * 8.0);
    return harmonic > 10 ? 0.0 : 1.0 / std::pow(harmonic, 2.6 - brightness);
}

// A sung vowel: harmonics near the two formant frequencies of the vowel are loudest.
Colour vowel(double firstFormant, double secondFormant)
{
    return [=](int harmonic, double hz, double) {
        constexpr double FirstWidth = 220.0;
        constexpr double SecondWidth = 380.0;
        constexpr double Softness = 3000.0; // a voice loses its highs by about 12 dB an octave
        const double a = (hz - firstFormant) / FirstWidth;
        const double b = (hz - secondFormant) / SecondWidth;
        const double rollOff = 1.0 / (1.0 + (hz / Softness) * (hz / Softness));
        return (0.3 / (harmonic * harmonic) + std::exp(-a * a) + 0.6 * std::exp(-b * b)) * rollOff;
    };
}

// A vowel that moves from one shape of the mouth to another along the note ("oo" to "ee").
Colour movingVowel(double fromFirst, double fromSecond, double toFirst, double toSecond)
{
    return [=](int harmonic, double hz, double progress) {
        const double mix = smoothRamp(progress);
        return vowel(fromFirst + (toFirst - fromFirst) * mix,
                     fromSecond + (toSecond - fromSecond) * mix)(harmonic, hz, progress);
    };
}

// Formant pairs (Hz) of the vowels the playful cues say.
constexpr double VowelEeF1 = 280.0, VowelEeF2 = 2250.0;
constexpr double VowelEhF1 = 530.0, VowelEhF2 = 1840.0;
constexpr double VowelAhF1 = 730.0, VowelAhF2 = 1090.0;
constexpr double VowelUhF1 = 640.0, VowelUhF2 = 1190.0;
constexpr double VowelOhF1 = 570.0, VowelOhF2 = 840.0;
constexpr double VowelOoF1 = 300.0, VowelOoF2 = 870.0;

// Equal-tempered pitches used below.
constexpr double G4 = 392.00, Bb4 = 466.16, B4 = 493.88;
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99;
constexpr double C6 = 1046.50, E6 = 1318.51, G6 = 1567.98;
constexpr double C7 = 2093.00, E7 = 2637.02, G7 = 3135.96, C8 = 4186.01;

// "Ta-da": a G major pickup twice, then a long swelling C major chord.
Samples tada()
{
    Samples out;
    constexpr double PickupLength = 0.11;
    constexpr double PickupGap = 0.14;
    for (int repeat = 0; repeat < 2; ++repeat)
        for (double hz : {G4, B4, D5})
            addNote(out, {.start = repeat * PickupGap, .length = PickupLength, .fromHz = hz, .toHz = hz,
                          .level = 0.8, .attack = 0.012, .release = 0.04, .colour = brass});
    for (double hz : {C5, E5, G5, C6})
        addNote(out, {.start = 2 * PickupGap, .length = 1.05, .fromHz = hz, .toHz = hz, .level = 1.0,
                      .attack = 0.03, .release = 0.35, .decayPerSecond = 0.9, .vibratoHz = 5.5,
                      .vibratoDepth = 0.005, .colour = brass});
    return out;
}

// A small hand bell: a struck pitch with bell-like partials that die away at their own rates.
Samples ding()
{
    Samples out;
    const std::vector<Partial> bell = {
        {0.5, 0.12, 1.6},  {1.0, 1.0, 2.3},  {1.004, 0.35, 2.4}, // a slight beat for shimmer
        {2.0, 0.45, 3.6},  {2.76, 0.3, 5.0}, {5.40, 0.16, 8.0},  {8.93, 0.07, 12.0},
    };
    addStrike(out, 0.0, 1.8, C6, 1.0, bell);
    return out;
}

// A playful rising "whoo-ee": a gliding voice that opens from "oo" to "ee".
Samples vornScream()
{
    Samples out;
    addNote(out, {.start = 0.0, .length = 0.85, .fromHz = 220.0, .toHz = 990.0, .glideShape = 1.6,
                  .level = 1.0, .attack = 0.06, .release = 0.22, .vibratoHz = 6.5, .vibratoDepth = 0.018,
                  .colour = movingVowel(VowelOoF1, VowelOoF2, VowelEeF1, VowelEeF2)});
    return out;
}

// A cheerful "hel-lo": a short "eh" and then a higher "oh" that curls down.
Samples hello()
{
    Samples out;
    addNote(out, {.start = 0.0, .length = 0.22, .fromHz = D5, .toHz = 560.0, .level = 1.0,
                  .attack = 0.02, .release = 0.06, .colour = vowel(VowelEhF1, VowelEhF2)});
    addNote(out, {.start = 0.25, .length = 0.5, .fromHz = G5, .toHz = E5, .glideShape = 1.8,
                  .level = 1.0, .attack = 0.035, .release = 0.2, .vibratoHz = 6.0, .vibratoDepth = 0.012,
                  .colour = vowel(VowelOhF1, VowelOhF2)});
    return out;
}

// A giggle: six quick "hee"s stepping down, each bouncing down a little itself.
Samples kespoLaugh()
{
    Samples out;
    constexpr int Giggles = 6;
    constexpr double Spacing = 0.125;
    const double pitches[Giggles] = {1100.0, 1010.0, 930.0, 850.0, 780.0, 700.0};
    for (int i = 0; i < Giggles; ++i) {
        const bool last = i == Giggles - 1;
        addNote(out, {.start = i * Spacing, .length = last ? 0.22 : 0.085, .fromHz = pitches[i],
                      .toHz = pitches[i] * 0.86, .level = 1.0 - 0.06 * i, .attack = 0.008,
                      .release = last ? 0.1 : 0.035, .vibratoHz = last ? 9.0 : 0.0,
                      .vibratoDepth = last ? 0.02 : 0.0,
                      .colour = vowel(i % 2 == 0 ? VowelEeF1 : VowelAhF1, i % 2 == 0 ? VowelEeF2 : VowelAhF2)});
    }
    return out;
}

// "Uh-oh": two notes a minor third apart, the second sagging a little further.
Samples uhOh()
{
    Samples out;
    addNote(out, {.start = 0.0, .length = 0.22, .fromHz = Bb4, .toHz = 455.0, .level = 1.0,
                  .attack = 0.02, .release = 0.05, .colour = vowel(VowelUhF1, VowelUhF2)});
    addNote(out, {.start = 0.3, .length = 0.48, .fromHz = G4, .toHz = 350.0, .glideShape = 2.0,
                  .level = 1.0, .attack = 0.03, .release = 0.2, .vibratoHz = 5.0, .vibratoDepth = 0.01,
                  .colour = vowel(VowelOhF1, VowelOhF2)});
    return out;
}

// A sparkle: a fast rising arpeggio of glassy strikes, the top note left ringing.
Samples stigma()
{
    Samples out;
    const std::vector<Partial> glass = {{1.0, 1.0, 5.0}, {2.0, 0.25, 8.0}, {2.76, 0.18, 11.0}, {4.1, 0.06, 16.0}};
    constexpr double Step = 0.06;
    const double notes[] = {C6, E6, G6, C7, E7, G7, C8};
    int i = 0;
    for (double hz : notes) {
        // Higher strikes are played softer: the ear hears them louder.
        addStrike(out, i * Step, 1.2 - i * Step, hz, 1.0 - 0.08 * i, glass);
        ++i;
    }
    return out;
}

void normalise(Samples &samples)
{
    double peak = 0.0;
    double energy = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
        energy += s * s;
    }
    if (peak > 0.0) {
        const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
        const double gain = std::min(PeakLevel / peak, TargetRms / rms);
        for (double &s : samples)
            s *= gain;
    }
    const int total = static_cast<int>(samples.size());
    for (int i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double fromEnd = static_cast<double>(total - 1 - i) / SampleRate;
        samples[static_cast<size_t>(i)] *= smoothRamp(t / FileFadeIn) * smoothRamp(fromEnd / FileFadeOut);
    }
}

void putLittleEndian(std::ostream &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The canonical 44-byte RIFF/WAVE header is a handful of fixed little-endian fields, so it
// is written here directly; Debian's libsndfile would need its -dev package for this alone.
bool writeWave(const std::filesystem::path &path, const Samples &samples)
{
    constexpr uint32_t FormatChunkSize = 16;
    constexpr uint32_t PcmFormat = 1;
    constexpr uint32_t BytesPerSample = BitsPerSample / 8;
    constexpr uint32_t HeaderBytesAfterRiffSize = 36;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * BytesPerSample * ChannelCount;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write("RIFF", 4);
    putLittleEndian(out, HeaderBytesAfterRiffSize + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    putLittleEndian(out, FormatChunkSize, 4);
    putLittleEndian(out, PcmFormat, 2);
    putLittleEndian(out, ChannelCount, 2);
    putLittleEndian(out, SampleRate, 4);
    putLittleEndian(out, SampleRate * BytesPerSample * ChannelCount, 4);
    putLittleEndian(out, BytesPerSample * ChannelCount, 2);
    putLittleEndian(out, BitsPerSample, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (double s : samples) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * FullScale));
        putLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    out.close();
    return static_cast<bool>(out);
}

struct Cue
{
    const char *fileName;
    Samples (*make)();
};

// The random cues' sounds in the order of RandomCueFiles.
constexpr std::array<Samples (*)(), RandomCueFiles.size()> RandomCueSounds{vornScream, hello, kespoLaugh, uhOh,
                                                                         stigma};

std::vector<Cue> allCues()
{
    std::vector<Cue> cues{{OpeningCueFile, tada}, {EndOfRunCueFile, ding}};
    for (size_t i = 0; i < RandomCueFiles.size(); ++i)
        cues.push_back({RandomCueFiles[i], RandomCueSounds[i]});
    return cues;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: makesounds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Cue &cue : allCues()) {
        Samples samples = cue.make();
        normalise(samples);
        const std::filesystem::path path = folder / cue.fileName;
        if (!writeWave(path, samples)) {
            std::cerr << "makesounds: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
