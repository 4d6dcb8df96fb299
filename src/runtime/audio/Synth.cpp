/*
 * Turns JSON recipes into 16-bit stereo samples, for single sounds and for looping tracks.
 * renderLayer() is the core: it mixes one wave with its envelope, sweep and filters into a float
 * buffer, and without a buffer it only checks the layer and returns the frames needed. sound()
 * renders a recipe's layers one after another and then adds the echo; music() lists its notes
 * first, then renders them on several threads. The check functions take the same paths without
 * making samples. A bad recipe throws SynthError, and a stop noticed while rendering throws
 * SynthCancelled.
 */
#include "runtime/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

using nlohmann::json;

namespace rt {

namespace {

constexpr double kRate = Pcm::kRate;

// Working buffers of a render, stereo interleaved. Those of long tracks pass 2 MB.
using Floats = std::vector<float, LargeAllocator<float>>;

// Reads a number that may be left out. A value that is present must be finite and within lo..hi,
// ends included; the fallback is returned as it is, without a range check, also when `o` is not an
// object.
double num(const json& o, const char* key, double fallback, double lo, double hi) {
    if (!o.is_object() || !o.contains(key)) return fallback;
    const json& v = o.at(key);
    if (!v.is_number()) throw SynthError(std::string("\"") + key + "\" must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        throw SynthError(std::string("\"") + key + "\" = " + v.dump() + " is outside " + std::to_string(lo) +
                         ".." + std::to_string(hi));
    return d;
}

std::string str(const json& o, const char* key, const std::string& fallback) {
    if (!o.is_object() || !o.contains(key)) return fallback;
    if (!o.at(key).is_string()) throw SynthError(std::string("\"") + key + "\" must be a text");
    return o.at(key).get<std::string>();
}

// sin(2 pi x) for x in [0, 1) from a table with linear interpolation: within 3e-7, far below a 16-bit
// step, and several times cheaper than std::sin in the per-sample loops.
double sineTurn(double x) {
    constexpr int kSize = 4096;
    // The extra entry at the end gives the last interval its right-hand neighbour, table[4096]. A
    // static local is initialised once, even when several render threads arrive here together.
    static const std::array<double, kSize + 1> table = [] {
        std::array<double, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[i] = std::sin(2 * M_PI * i / kSize);
        return t;
    }();
    double pos = x * kSize;
    // x = 0.25 lands on entry 1024, the top of the sine. The clamp keeps i + 1 inside the table
    // should x reach 1.
    int i = std::clamp(static_cast<int>(pos), 0, kSize - 1);
    double frac = pos - i;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// The level rises from 0 to 1 over `a` seconds, falls to the level `s` over `d`, stays there until
// the gate ends and fades to 0 over `r`. The inverses are worked out once so that the per-sample
// code multiplies instead of dividing; a time of 0 gets the inverse 0, which is not used because
// its branch is not taken.
struct Envelope {
    double a, d, s, r;
    explicit Envelope(const json& layer) {
        json e = layer.is_object() && layer.contains("env") ? layer.at("env") : json::object();
        if (!e.is_object()) throw SynthError("\"env\" must be an object");
        a = num(e, "a", 0.005, 0, 10);
        d = num(e, "d", 0, 0, 10);
        s = num(e, "s", 1, 0, 1);
        r = num(e, "r", 0.05, 0, 10);
        invA = a > 0 ? 1 / a : 0;
        invD = d > 0 ? 1 / d : 0;
        invR = r > 0 ? 1 / r : 0;
    }
    // With a = 0.1, d = 0.2 and s = 0.5, x = 0.2 is halfway through the decay: 1 - 0.5 * 0.5 =
    // 0.75.
    double held(double x) const {
        if (x < a) return x * invA;
        x -= a;
        if (x < d) return 1 - (1 - s) * (x * invD);
        return s;
    }
    // Level at time t of a note held for `gate` seconds; `atGate` is held(gate), worked out once per note.
    double at(double t, double gate, double atGate) const {
        if (t < gate) return held(t);
        double rel = t - gate;
        if (rel >= r) return 0;
        // The release starts from the level reached at the gate, so a note let go during its
        // attack fades without a jump: with an attack of 0.1 s and a gate of 0.05 s it fades from
        // 0.5.
        return atGate * (1 - rel * invR);
    }

  private:
    double invA = 0, invD = 0, invR = 0;
};

// Mixes one voice layer into a stereo float buffer (grown as needed) that starts at frame `base`; without a
// buffer it only checks the layer. A long note checks `stop` as it goes, so giving up never waits for
// more than a few thousand samples. Returns the frames the buffer needs.
size_t renderLayer(const json& layer, double freq, double start, double gate, double gainMul, double panAdd,
                   Floats* into, uint32_t seed, const std::stop_token& stop = {}, size_t base = 0) {
    if (!layer.is_object()) throw SynthError("a layer must be an object");
    std::string wave = str(layer, "wave", "sine");
    enum { Sine, Square, Saw, Triangle, Noise } w;
    if (wave == "sine")
        w = Sine;
    else if (wave == "square")
        w = Square;
    else if (wave == "saw")
        w = Saw;
    else if (wave == "triangle")
        w = Triangle;
    else if (wave == "noise")
        w = Noise;
    else
        throw SynthError("unknown wave \"" + wave + "\"");
    Envelope env(layer);
    double gain = num(layer, "gain", 1, 0, 4) * gainMul;
    double pan = std::clamp(num(layer, "pan", 0, -1, 1) + panAdd, -1.0, 1.0);
    double duty = num(layer, "duty", 0.5, 0.01, 0.99);
    // Ratios and transposition can push a pitch out of range. The lower bound also keeps f0 above
    // zero, as the sweep divides by it.
    double f0 = std::clamp(freq, 1.0, kRate / 2);
    double f1 = f0;
    // "freqEnd" wins over "bend", which is in semitones: a bend of -30 from 150 Hz ends at 150 *
    // 2^(-2.5), about 26.5 Hz.
    if (layer.contains("freqEnd"))
        f1 = num(layer, "freqEnd", f0, 1, kRate / 2);
    else if (layer.contains("bend"))
        f1 = std::clamp(f0 * std::pow(2, num(layer, "bend", 0, -96, 96) / 12), 1.0, kRate / 2);
    bool expSweep = str(layer, "sweep", "exp") == "exp";
    // Left out, the sweep lasts as long as the note is held, so the release stays at the end
    // pitch.
    double sweepTime = num(layer, "sweepTime", gate, 0.0001, 60);
    double lpCut = num(layer, "lowpass", 0, 0, kRate / 2);
    double hpCut = num(layer, "highpass", 0, 0, kRate / 2);
    // Coefficients of one-pole filters. A cut of 0 turns a filter off: with lpA at 1 the low-pass
    // copies its input, and with hpA at 0 the high-pass is skipped.
    double lpA = lpCut > 0 ? 1 - std::exp(-2 * M_PI * lpCut / kRate) : 1;
    double hpA = hpCut > 0 ? 1 - std::exp(-2 * M_PI * hpCut / kRate) : 0;
    double vibRate = num(layer, "vibratoRate", 0, 0, 50), vibDepth = num(layer, "vibratoDepth", 0, 0, 12);

    // `base` must not lie after the note's start, or this unsigned difference wraps round; music()
    // ensures it by giving each note to the stretch it starts in.
    size_t first = static_cast<size_t>(std::llround(start * kRate)) - base;
    size_t count = static_cast<size_t>(std::ceil((gate + env.r) * kRate));
    // Every value of the layer has been read and checked by now, so a check loses nothing by
    // returning here.
    if (!into) return first + count;
    Floats& out = *into;
    // The buffer only grows, with silence, and each layer adds to what is already there.
    if (out.size() < 2 * (first + count)) out.resize(2 * (first + count), 0.f);
    double left = gain * std::min(1.0, 1 - pan), right = gain * std::min(1.0, 1 + pan);

    double phase = 0, lp = 0, hpLow = 0, held = 0;
    // The same seed gives the same noise on every run; the unsigned arithmetic wraps by
    // definition. The state's upper 24 bits over 2^24 give 0 up to just under 1, which is then
    // spread over -1..1.
    uint32_t rng = seed * 2654435761u + 12345u;
    auto noise = [&] {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<double>(rng >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    };
    bool pitchedNoise = w == Noise && layer.contains("freq");
    // The sweep runs for sweepSamples, then the pitch holds. An exponential one advances by a fixed
    // ratio per sample, which spares a pow per sample.
    const double sweepSamples = sweepTime * kRate;
    const bool sweeping = f1 != f0;
    // A rise to four times the pitch over 100 samples multiplies by 4^(1/100), about 1.014, at
    // each step.
    const double expStep = sweeping && expSweep ? std::pow(f1 / f0, 1 / sweepSamples) : 1;
    const double linStep = sweeping && !expSweep ? (f1 - f0) / sweepSamples : 0;
    const double vibSemis = vibDepth / 12, vibPhaseStep = vibRate / kRate;
    double f = f0;
    const double atGate = env.held(gate);
    for (size_t i = 0; i < count; ++i) {
        // Tested once in 4096 samples, about 0.09 s of sound, to keep the test out of the cost of
        // each sample; a shorter note does not test at all.
        if ((i & 4095) == 4095 && stop.stop_requested()) throw SynthCancelled();
        double t = i * (1 / kRate);
        if (sweeping) {
            // Set to f1 outright, so the rounding gathered by the repeated multiplication does not
            // stay in the held pitch.
            if (static_cast<double>(i) >= sweepSamples)
                f = f1;
            else if (i > 0)
                f = expSweep ? f * expStep : f0 + linStep * static_cast<double>(i);
        }
        // Vibrato bends a copy, as f carries the exponential sweep from one sample to the next.
        double fi = f;
        if (vibDepth > 0) {
            double vp = vibPhaseStep * static_cast<double>(i);
            // The depth is in semitones: at 12 the exponent swings between -1 and 1, an octave
            // down and an octave up.
            fi *= std::exp2(vibSemis * sineTurn(vp - std::floor(vp)));
        }
        double prev = phase;
        phase += fi * (1 / kRate);
        // Keeps the phase in one turn, as sineTurn() needs, and makes it drop below `prev` when a
        // new cycle begins.
        phase -= std::floor(phase);
        double x;
        switch (w) {
        case Sine:
            x = sineTurn(phase);
            break;
        case Square:
            x = phase < duty ? 1 : -1;
            break;
        case Saw:
            x = 2 * phase - 1;
            break;
        case Triangle:
            // Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1, and then it falls again.
            x = 1 - 4 * std::abs(phase - 0.5);
            break;
        default:
            // Noise in a layer with a "freq" takes a new random value once per cycle and holds it
            // in between, which gives it a pitch; otherwise every sample is new. The first sample
            // needs its own case, as no cycle has ended yet.
            if (!pitchedNoise || phase < prev || i == 0) held = noise();
            x = held;
        }
        lp += lpA * (x - lp);
        x = lp;
        if (hpA > 0) {
            // The high-pass follows the slow part of the signal and subtracts it.
            hpLow += hpA * (x - hpLow);
            x -= hpLow;
        }
        double v = x * env.at(t, gate, atGate);
        out[2 * (first + i)] += static_cast<float>(v * left);
        out[2 * (first + i) + 1] += static_cast<float>(v * right);
    }
    return first + count;
}

// The layers of a voice; keys on the voice itself (an envelope, a filter) are defaults for every layer,
// except those that belong to the whole sound.
const json& layersOf(const json& voice, json& holder) {
    if (!voice.is_object()) throw SynthError("a voice must be an object");
    if (!voice.contains("layers")) {
        // The result is the caller's `holder`, filled with copies: it must outlive every use of
        // the layers, while the voice itself need not.
        holder = json::array({voice});
        return holder;
    }
    if (!voice.at("layers").is_array() || voice.at("layers").empty())
        throw SynthError("\"layers\" must be a non-empty array");
    // These keys act on the whole sound. Copied into the layers, a "gain" would count twice in
    // sound(), once in each layer and once over their sum.
    json defaults = voice;
    for (const char* k : {"layers", "gain", "echo", "length"})
        defaults.erase(k);
    holder = json::array();
    for (const json& l : voice.at("layers")) {
        if (!l.is_object()) throw SynthError("a layer must be an object");
        json merged = defaults;
        // A layer's key replaces the voice's as a whole: if the voice has an "env" with a and r
        // and the layer an "env" with only a, then r is back at its default of 0.05.
        merged.update(l);
        holder.push_back(std::move(merged));
    }
    return holder;
}

// Without a buffer it only checks the recipe's echo.
void applyEcho(const json& recipe, Floats* into, double maxSeconds) {
    if (!recipe.contains("echo")) return;
    const json& e = recipe.at("echo");
    if (!e.is_object()) throw SynthError("\"echo\" must be an object");
    double delay = num(e, "delay", 0.15, 0.001, 5), feedback = num(e, "feedback", 0.4, 0, 0.95);
    double mix = num(e, "mix", 0.5, 0, 1);
    if (!into) return;
    Floats& buf = *into;
    size_t d = static_cast<size_t>(delay * kRate);
    // Enough repeats for the echo to fall to a thousandth, at most 20: a feedback of 0.4 takes
    // ceil(6.908 / 0.916) = 8. Zero feedback has no usable logarithm and needs just one repeat.
    int repeats =
        feedback > 0 ? std::min(20, static_cast<int>(std::ceil(std::log(0.001) / std::log(feedback)))) : 1;
    // The echo's tail lengthens the sound up to the limit: a delay of 0.15 s with 8 repeats adds
    // 1.2 s.
    size_t frames = std::min(buf.size() / 2 + d * repeats, static_cast<size_t>(maxSeconds * kRate));
    Floats wet(frames * 2, 0.f);
    buf.resize(frames * 2, 0.f);
    // Going upwards, each frame finds the echo of one delay earlier already worked out, so repeats
    // feed later repeats. `buf` stays dry until this loop is done; adding the echo to it here
    // would feed it back a second time.
    for (size_t i = d; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            wet[2 * i + c] = static_cast<float>(buf[2 * (i - d) + c] + feedback * wet[2 * (i - d) + c]);
    for (size_t i = 0; i < wet.size(); ++i)
        buf[i] += static_cast<float>(mix * wet[i]);
}

Pcm toPcm(const Floats& buf, double gain) {
    Pcm p;
    p.samples.resize(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) {
        // What is louder than full scale is clipped before the conversion, so the result fits 16
        // bits: 0.5 becomes 16384, and -1 becomes -32767.
        double v = std::clamp(buf[i] * gain, -1.0, 1.0);
        p.samples[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return p;
}

// Each result is a voice as a recipe would write it and goes through layersOf() like one. The
// noise layers have no "freq", so their noise is unpitched, and a sustain of 0 lets a hit die away
// by itself however long its step is held.
json builtinDrum(const std::string& name) {
    if (name == "kick")
        return {{"wave", "sine"},
                {"freq", 150},
                {"bend", -30},
                {"sweepTime", 0.12},
                {"env", {{"a", 0.001}, {"d", 0.15}, {"s", 0}, {"r", 0.02}}}};
    if (name == "snare")
        return {{"layers", json::array({{{"wave", "noise"},
                                         {"highpass", 1200},
                                         {"gain", 0.7},
                                         {"env", {{"a", 0.001}, {"d", 0.12}, {"s", 0}, {"r", 0.02}}}},
                                        {{"wave", "triangle"},
                                         {"freq", 190},
                                         {"gain", 0.5},
                                         {"env", {{"a", 0.001}, {"d", 0.06}, {"s", 0}, {"r", 0.01}}}}})}};
    if (name == "hat")
        return {{"wave", "noise"},
                {"highpass", 7000},
                {"gain", 0.35},
                {"env", {{"a", 0.001}, {"d", 0.04}, {"s", 0}, {"r", 0.01}}}};
    throw SynthError("unknown drum \"" + name + "\"");
}

} // namespace

// Turns a note name into hertz: a letter in either case, an optional # or b, then an octave from
// -1 to 9. A4 is number 12 * 5 + 9 = 69 and gives 440 Hz; C4 is 60 and gives 440 * 2^(-9/12),
// about 261.6 Hz.
double Synth::pitch(const std::string& name) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !base.count(static_cast<char>(std::toupper(name[0]))))
        throw SynthError("bad pitch \"" + name + "\"");
    int semis = base.at(static_cast<char>(std::toupper(name[0])));
    size_t i = 1;
    // A 'b' is a flat only in second place: "b4" is the note B, "bb4" is B flat.
    if (name[i] == '#')
        ++semis, ++i;
    else if (name[i] == 'b')
        --semis, ++i;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // stoi stops at the first character that is no digit, so `used` shows whether text follows
        // the number, as in "C4x". With no digits at all, as in "C#", stoi itself throws.
        if (used != name.size() - i || octave < -1 || octave > 9) throw SynthError("");
    } catch (const std::exception&) {
        throw SynthError("bad pitch \"" + name + "\"");
    }
    int midi = 12 * (octave + 1) + semis;
    return 440 * std::pow(2, (midi - 69) / 12.0);
}

// Acts on the calling thread, which then stays at the lower priority, as an ordinary process
// usually may not raise it again. Call it only on threads meant for background work.
void Synth::lowerPriority() {
    // Linux gives each thread its own nice value.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

namespace {

// Renders, or with `render` false runs every check of a render without making a sample.
Pcm sound(const json& recipe, bool render, const std::stop_token& stop) {
    Floats buf;
    Floats* into = render ? &buf : nullptr;
    json holder;
    const json& layers = layersOf(recipe, holder);
    // Seeds follow the order of the layers, so two noise layers differ while the same recipe gives
    // the same samples every time.
    uint32_t seed = 1;
    size_t frames = 0;
    for (const json& l : layers) {
        double start = num(l, "start", 0, 0, Synth::kMaxSoundSeconds);
        double gate = num(l, "duration", 0.2, 0.001, Synth::kMaxSoundSeconds);
        frames = std::max(
            frames, renderLayer(l, num(l, "freq", 440, 1, kRate / 2), start, gate, 1, 0, into, seed++, stop));
        // A start and a duration that each fit the limit can still pass it together, or with the
        // release.
        if (frames > Synth::kMaxSoundSeconds * kRate) throw SynthError("sound longer than the limit");
    }
    applyEcho(recipe, into, Synth::kMaxSoundSeconds);
    // Comes after the echo, so it can cut the echo's tail; a longer length pads the sound with
    // silence.
    if (recipe.contains("length")) {
        double length = num(recipe, "length", 1, 0.001, Synth::kMaxSoundSeconds);
        if (render) buf.resize(2 * static_cast<size_t>(length * kRate), 0.f);
    }
    // A single-layer recipe already applied its gain as the layer's.
    double gain = recipe.contains("layers") ? num(recipe, "gain", 1, 0, 4) : 1;
    return render ? toPcm(buf, gain) : Pcm{};
}

Pcm music(const json& recipe, std::stop_token stop, int threads, bool render);

} // namespace

Pcm Synth::renderSound(const json& recipe, std::stop_token stop) {
    return sound(recipe, true, stop);
}

void Synth::checkSound(const json& recipe) {
    sound(recipe, false, {});
}

Pcm Synth::renderMusic(const json& recipe, std::stop_token stop, int threads) {
    return music(recipe, stop, threads, true);
}

void Synth::checkMusic(const json& recipe) {
    music(recipe, {}, 1, false);
}

namespace {

// Each track is first laid out as the hits of one pass, which are then repeated as notes until the
// loop is full. A render shares those notes out by time and sums the results; a check stops after
// one sounding note per track and returns an empty Pcm.
Pcm music(const json& recipe, std::stop_token stop, int threads, bool render) {
    if (!recipe.is_object()) throw SynthError("a track must be an object");
    double tempo = num(recipe, "tempo", 120, 20, 400);
    double beatsPerBar = num(recipe, "beatsPerBar", 4, 1, 16);
    double bars = num(recipe, "bars", 4, 1, 512);
    // At a tempo of 120 a beat is 0.5 s, so 4 bars of 4 beats make a loop of 8 s.
    double beat = 60 / tempo;
    double loopBeats = bars * beatsPerBar;
    double loopSeconds = loopBeats * beat;
    if (loopSeconds > Synth::kMaxMusicSeconds) throw SynthError("track longer than the limit");
    static const json kNoInstruments = json::object();
    const json& instruments = recipe.contains("instruments") ? recipe.at("instruments") : kNoInstruments;
    if (!instruments.is_object()) throw SynthError("\"instruments\" must be an object");
    if (!recipe.contains("tracks") || !recipe.at("tracks").is_array())
        throw SynthError("\"tracks\" must be an array");

    // The notes are listed first (cheap, in order, so every note keeps its noise seed), then rendered,
    // each track's notes by one thread into its own buffer.
    struct Note {
        const json* layer;
        double freq, start, gate, gain, pan;
        uint32_t seed;
    };
    std::vector<std::vector<Note>> notes;
    // A deque, as adding a holder at its end leaves references to the earlier ones valid; in a
    // vector the notes' pointers could dangle.
    std::deque<json> holders; // the layers the notes point into
    uint32_t seed = 1;
    for (const json& track : recipe.at("tracks")) {
        auto& trackNotes = notes.emplace_back();
        if (!track.is_object()) throw SynthError("a track entry must be an object");
        double gain = num(track, "gain", 1, 0, 4), pan = num(track, "pan", 0, -1, 1);
        double legato = num(track, "legato", 0.9, 0.05, 1);
        bool repeat = track.value("repeat", true);
        // Lives for this track only, which is enough because layersOf() copies the voice into the
        // holder.
        json drum; // a built-in drum's voice
        const json* voice = nullptr;
        if (track.contains("voice"))
            voice = &track.at("voice");
        else if (track.contains("instrument")) {
            std::string name = str(track, "instrument", "");
            if (!instruments.contains(name)) throw SynthError("unknown instrument \"" + name + "\"");
            voice = &instruments.at(name);
        } else if (track.contains("drum")) {
            if (track.at("drum").is_string()) {
                drum = builtinDrum(track.at("drum").get<std::string>());
                voice = &drum;
            } else {
                voice = &track.at("drum");
            }
        } else {
            throw SynthError("a track needs \"instrument\", \"voice\" or \"drum\"");
        }
        const json& layers = layersOf(*voice, holders.emplace_back());

        // A list of (beat, length in beats, pitches) hits for one pass of the track.
        struct Hit {
            double at, len;
            std::vector<double> freqs;
            double accent;
        };
        std::vector<Hit> hits;
        double passBeats = 0;
        // Seven semitones up multiply the frequency by 2^(7/12), about 1.498.
        double transpose = std::pow(2, num(track, "transpose", 0, -48, 48) / 12);
        if (track.contains("pattern")) {
            std::string pattern = str(track, "pattern", "");
            double step = num(track, "step", 0.25, 1.0 / 64, 16);
            // -1 marks a hit without a pitch, for which each layer sounds at its own "freq", as
            // drums need.
            double f = track.contains("pitch") ? Synth::pitch(str(track, "pitch", "C4")) : -1;
            for (char c : pattern) {
                // Spaces and bar lines take no time, while '.' and '-' pass one step in silence.
                // With a step of 0.25, "x..X" has hits at beats 0 and 0.75 and lasts one beat.
                if (c == ' ' || c == '|') continue;
                if (c == 'x' || c == 'X') {
                    // An upper-case step plays at full gain, a lower-case one at 0.7. A check
                    // keeps just the first.
                    if (render || hits.empty()) hits.push_back({passBeats, step, {f}, c == 'X' ? 1.0 : 0.7});
                } else if (c != '.' && c != '-')
                    throw SynthError(std::string("bad pattern step '") + c + "'");
                passBeats += step;
            }
        } else if (track.contains("notes")) {
            // The reference keeps the returned string alive to the end of this block; the tokens
            // below are views into it.
            const std::string& notes = str(track, "notes", "");
            std::vector<double> freqs;
            for (size_t end = 0;;) {
                const size_t start = notes.find_first_not_of(" \t\n\r\f\v", end);
                if (start == std::string::npos) break;
                end = std::min(notes.find_first_of(" \t\n\r\f\v", start), notes.size());
                const std::string_view tok(notes.data() + start, end - start);
                if (tok == "|") continue;
                auto colon = tok.find(':');
                // "C4:0.5" splits into the pitch C4 and half a beat. Without a colon the whole
                // token is the pitch and lasts one beat.
                std::string_view what = tok.substr(0, colon);
                double len = 1;
                if (colon != std::string::npos) {
                    try {
                        len = std::stod(std::string(tok.substr(colon + 1)));
                    } catch (const std::exception&) {
                        throw SynthError("bad note length in \"" + std::string(tok) + "\"");
                    }
                    if (!std::isfinite(len) || len <= 0 || len > 1024)
                        throw SynthError("bad note length in \"" + std::string(tok) + "\"");
                }
                // A rest adds no hit but still moves the time on below.
                if (what != "-" && what != "r") {
                    // A chord is pitches joined by '+'.
                    freqs.clear();
                    for (size_t from = 0; from < what.size();) {
                        const size_t plus = what.find('+', from);
                        // After the last '+' the count is larger than what remains, so substr
                        // takes the rest of the token.
                        freqs.push_back(Synth::pitch(std::string(what.substr(from, plus - from))) *
                                        transpose);
                        if (plus == std::string::npos) break;
                        from = plus + 1;
                    }
                    // A check needs only the first note that sounds; the others are read for their errors.
                    if (render || hits.empty() || hits.back().freqs.empty())
                        hits.push_back({passBeats, len, freqs, 1});
                }
                passBeats += len;
            }
        } else {
            throw SynthError("a track needs \"notes\" or \"pattern\"");
        }
        // An empty track has no length, and the loop over its passes would never advance.
        if (passBeats <= 0) continue;
        if (!render) {
            // Every note of a track plays through the same layers, whose checks do not depend on the
            // note: one sounding note stands for all of them.
            auto sounding = std::find_if(hits.begin(), hits.end(),
                                         [&](const Hit& h) { return h.at < loopBeats && !h.freqs.empty(); });
            if (sounding != hits.end())
                for (const json& l : layers) {
                    double f = sounding->freqs.front();
                    double lf = f > 0 ? f * num(l, "ratio", 1, 0.01, 64) : num(l, "freq", 440, 1, kRate / 2);
                    renderLayer(l, lf, 0, sounding->len * legato * beat, gain, pan, nullptr, 0);
                }
            continue;
        }
        // Passes are laid end to end until the loop is full: in a loop of 16 beats a pass of 6
        // starts at 0, 6 and 12, and the last is cut at 16.
        for (double offset = 0; offset < loopBeats; offset += passBeats) {
            for (const Hit& h : hits) {
                double at = offset + h.at;
                // Hits are in order of time, so the first one past the end finishes the pass.
                if (at >= loopBeats) break;
                // A note is held no further than the loop's end; only its release runs past it.
                // With a legato of 0.9 and beats of 0.5 s, a one-beat note is held for 0.45 s.
                double gate = std::min(h.len * legato, loopBeats - at) * beat;
                for (double f : h.freqs)
                    for (const json& l : layers) {
                        double lf =
                            f > 0 ? f * num(l, "ratio", 1, 0.01, 64) : num(l, "freq", 440, 1, kRate / 2);
                        trackNotes.push_back({&l, lf, at * beat, gate, gain * h.accent, pan, seed++});
                    }
            }
            if (!repeat) break;
        }
    }
    if (!render) {
        // Read only for its check, as a render reads the gain further down.
        num(recipe, "gain", 1, 0, 4);
        return {};
    }
    const size_t loopFrames = static_cast<size_t>(std::ceil(loopSeconds * kRate));
    // The loop is cut into stretches of time, each rendering the notes that start in it into a buffer of
    // its own (a note's tail runs on past the stretch); threads take the stretches in order. Done
    // stretches are summed, in order, into blocks of the loop, and a block that no later stretch reaches
    // becomes samples at once, so the float buffers alive at a time are a few stretches long rather than
    // the loop. Neither the stretches nor the order of the sums depend on the thread count, so neither does
    // the result.
    constexpr size_t kStretches = 32;
    constexpr size_t kBlock = 16384; // frames
    struct Stretch {
        size_t base = 0, end = 0; // end: where its last note's tail stops, past the loop's end if it does
        std::vector<const Note*> notes;
        Floats buf;
        bool done = false;
    };
    std::vector<Stretch> stretches(kStretches);
    // A loop of 8 s has 352800 frames, so its stretches start 11025 frames apart. An `end` equal
    // to `base` marks a stretch without notes.
    for (size_t i = 0; i < kStretches; ++i)
        stretches[i].base = stretches[i].end = loopFrames * i / kStretches;
    for (const auto& trackNotes : notes)
        for (const Note& n : trackNotes) {
            const size_t at = static_cast<size_t>(std::llround(n.start * kRate));
            // A first guess by proportion, which the two loops then correct for integer rounding
            // until the note starts at or after this stretch's base and before the next one's.
            size_t i = std::min(kStretches - 1, at * kStretches / std::max<size_t>(1, loopFrames));
            while (i > 0 && stretches[i].base > at)
                --i;
            while (i + 1 < kStretches && stretches[i + 1].base <= at)
                ++i;
            Stretch& st = stretches[i];
            st.notes.push_back(&n);
            // Without a base the returned end counts from the start of the loop. This also checks
            // every note, so a bad one throws before any thread is started.
            st.end =
                std::max(st.end, renderLayer(*n.layer, n.freq, n.start, n.gate, n.gain, n.pan, nullptr, 0));
        }
    // Tails that run past the loop's end come round onto [0, wrapEnd).
    size_t wrapEnd = 0;
    // Blocks below wrapEnd have to wait for the tails of later stretches. A tail longer than the
    // whole loop reaches every block, hence the cap.
    for (const Stretch& st : stretches)
        if (st.end > loopFrames) wrapEnd = std::max(wrapEnd, std::min(loopFrames, st.end - loopFrames));

    const double gain = num(recipe, "gain", 1, 0, 4);
    Pcm pcm;
    pcm.samples.resize(2 * loopFrames);
    const size_t blocks = (loopFrames + kBlock - 1) / kBlock;
    std::vector<Floats> sums(blocks); // made when first reached, let go once they are samples
    std::vector<bool> made(blocks, false);
    // The last block is shorter: 352800 frames are 21 blocks of 16384 and one of 8736.
    auto blockFrames = [&](size_t b) { return std::min(kBlock, loopFrames - b * kBlock); };
    auto sumInto = [&](Stretch& st) {
        const size_t frames = st.buf.size() / 2;
        // Each turn adds the part of the stretch that falls into one repetition of the loop. With
        // a loop of 1000 frames, a stretch of 250 frames from 900 adds to 900..999 in the first
        // turn and to 0..149 in the second.
        for (size_t wrap = 0; st.base + frames > wrap; wrap += loopFrames) {
            const size_t lo = std::max(wrap, st.base) - wrap,
                         hi = std::min(wrap + loopFrames, st.base + frames) - wrap;
            for (size_t b = lo / kBlock; b * kBlock < hi; ++b) {
                Floats& sum = sums[b];
                if (sum.empty()) sum.assign(2 * blockFrames(b), 0.f);
                const size_t from = std::max(lo, b * kBlock), to = std::min(hi, b * kBlock + blockFrames(b));
                for (size_t f = from; f < to; ++f) {
                    sum[2 * (f - b * kBlock)] += st.buf[2 * (f + wrap - st.base)];
                    sum[2 * (f - b * kBlock) + 1] += st.buf[2 * (f + wrap - st.base) + 1];
                }
            }
        }
        // Swapping with an empty vector gives the memory back at once, whereas clear() would keep
        // it.
        Floats().swap(st.buf);
    };
    auto makeSamples = [&](size_t b) {
        // May run only after the last addition to the block, as its sum is freed here. A block
        // that no note reached has an empty sum and keeps the zeros it was made with.
        const Floats& sum = sums[b];
        for (size_t i = 0; i < sum.size(); ++i) {
            const double v = std::clamp(sum[i] * gain, -1.0, 1.0);
            pcm.samples[2 * b * kBlock + i] = static_cast<int16_t>(std::lround(v * 32767));
        }
        Floats().swap(sums[b]);
        made[b] = true;
    };
    // Guards the done flags, `summed`, `sums`, `made` and the samples. A stretch's buffer needs no
    // lock until it is marked done, as just one thread renders it.
    std::mutex summing;
    size_t summed = 0; // stretches summed so far, from the first
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors(kStretches);
    auto renderStretches = [&] {
        // The atomic count gives each stretch to exactly one thread.
        for (size_t i = next++; i < kStretches; i = next++) {
            Stretch& st = stretches[i];
            try {
                // Reserved at full size, so the buffer does not move as notes make it grow.
                if (st.end > st.base) st.buf.reserve(2 * (st.end - st.base));
                for (const Note* n : st.notes) {
                    if (stop.stop_requested()) throw SynthCancelled();
                    renderLayer(*n->layer, n->freq, n->start, n->gate, n->gain, n->pan, &st.buf, n->seed,
                                stop, st.base);
                }
            } catch (...) {
                // An exception that leaves a thread's function ends the process, so it is kept
                // until the threads have joined. The stretch still counts as done, or those after
                // it would never be summed.
                errors[i] = std::current_exception();
            }
            std::lock_guard lock(summing);
            st.done = true;
            // Whoever finishes the missing stretch also sums those that waited behind it: with 0
            // summed and 2 done, finishing 1 sums 1 and 2. The order is fixed because float sums
            // depend on it.
            for (; summed < kStretches && stretches[summed].done; ++summed) {
                if (!errors[summed]) sumInto(stretches[summed]);
                // Below the next stretch's start only the tails that come round still land.
                const size_t safe = summed + 1 < kStretches ? stretches[summed + 1].base : loopFrames;
                // Starts at wrapEnd rounded up to a whole block; the blocks before it are left
                // until every stretch is summed.
                for (size_t b = wrapEnd / kBlock + (wrapEnd % kBlock != 0); b < blocks; ++b) {
                    if (b * kBlock + blockFrames(b) > safe) break;
                    if (!made[b]) makeSamples(b);
                }
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        // The calling thread renders too, so 4 threads mean 3 helpers. They join at the end of
        // this scope, before the errors and the remaining blocks are read.
        for (int t = 1; t < std::min<int>(threads, kStretches); ++t)
            helpers.emplace_back([&renderStretches] {
                Synth::lowerPriority();
                renderStretches();
            });
        renderStretches();
    }
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    // A stop that came too late for a note to notice still ends as cancelled.
    if (stop.stop_requested()) throw SynthCancelled();
    // What remains are the blocks that the tails from the loop's end could reach.
    for (size_t b = 0; b < blocks; ++b)
        if (!made[b]) makeSamples(b);
    return pcm;
}

} // namespace

} // namespace rt
