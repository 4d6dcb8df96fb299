/*
 * Plays short effects by id, optionally quieter and panned by where their source stands on the
 * stage. init must run first: it maps the ids to the art library's names and derives the stage
 * centre and hearing range that PlaySnd measures against. PlaySnd then checks the switch and the
 * master volume, looks up the name, works out volume and pan, and hands them to the audio output
 * if there is one. The registry is shared by all callers, and its being filled is what isInit
 * reports.
 */
#include "services/sounds.h"

#include "runtime/audio/AudioOut.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplayNode.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// The order matters: exportName picks a suffix by position, so an id inserted among the first
// eighteen shifts the later ones and changes their export names. New ids belong at the end if they
// take "S".
constexpr std::array<std::string_view, sounds::kCount> kIds = {"snd_ach",
                                                               "shoot8BIT",
                                                               "reload8BIT",
                                                               "triangExplos",
                                                               "reload",
                                                               "shoot",
                                                               "shootMetall",
                                                               "headExplos",
                                                               "branch",
                                                               "carHit",
                                                               "bodyCarHit",
                                                               "sewerExplos",
                                                               "dynBut1",
                                                               "dynBut2",
                                                               "dynCallBut",
                                                               "weapGrab",
                                                               "weapBuy",
                                                               "weapOn",
                                                               "buyErr",
                                                               "click1",
                                                               "click2",
                                                               "phoneClick",
                                                               "controlPanClick",
                                                               "zanos",
                                                               "raceCarHit",
                                                               "raceEngineRev",
                                                               "carGas",
                                                               "carGasReverse",
                                                               "carBodyExpl",
                                                               "magnetCarContact",
                                                               "magnetMove",
                                                               "sawCutFast",
                                                               "bodyHalfFall",
                                                               "birchBend",
                                                               "phoneDialRealese",
                                                               "switchOff",
                                                               "phoneRingBack",
                                                               "curtainsOpening",
                                                               "shootWindow",
                                                               "phoneDialButtonOn",
                                                               "magnetBodyHit",
                                                               "splashWater",
                                                               "bodyFallMoto",
                                                               "motoLeaves",
                                                               "shotWoodPlank",
                                                               "rockFall",
                                                               "carTestarossaCrash",
                                                               "carDeloreanCrash",
                                                               "shotBillboard",
                                                               "billboardFall",
                                                               "bodyHitTD",
                                                               "ropeCut"};

// Ids whose export names do not follow the "Sound" / "S" suffix rules.
const std::map<std::string_view, std::string_view> kOddNames = {{"snd_ach", "snd_ach"},
                                                                {"buyErr", "buyErrorSound"},
                                                                {"click1", "clickSound"},
                                                                {"click2", "clickBetSound"},
                                                                {"zanos", "Zanos"},
                                                                {"raceCarHit", "HitSound"},
                                                                {"raceEngineRev", "EngineRev"},
                                                                {"carGas", "carGasDopros"},
                                                                {"carGasReverse", "carGasReverseDopros"},
                                                                {"carBodyExpl", "carBodyExplosion"},
                                                                {"splashWater", "splashWaterLargeS"}};

// Kept inside a function so it is built at first use, whatever the order in which other static
// objects are set up.
std::map<std::string, std::string>& registry() {
    static std::map<std::string, std::string> r;
    return r;
}
} // namespace

const std::array<std::string_view, sounds::kCount>& sounds::ids() {
    return kIds;
}

std::string sounds::exportName(std::string_view id) {
    // The exceptions come first, since the suffix rule would give them a wrong name: "click1" is
    // "clickSound", not "click1S".
    if (auto it = kOddNames.find(id); it != kOddNames.end()) return std::string(it->second);
    auto pos = std::find(kIds.begin(), kIds.end(), id);
    // An unknown id gives an empty name, and so differs from a known id, which has at least its
    // suffix.
    if (pos == kIds.end()) return {};
    const auto index = pos - kIds.begin();
    // "shoot8BIT" .. "weapOn" and the two panel clicks take "Sound"; the rest from "magnetCarContact" "S".
    const bool soundSuffix = (index >= 1 && index <= 17) || id == "phoneClick" || id == "controlPanClick";
    // "reload" at position 4 becomes "reloadSound"; "ropeCut", the last entry, becomes "ropeCutS".
    return std::string(id) + (soundSuffix ? "Sound" : "S");
}

void sounds::init(double stageWidth, double stageHeight) {
    auto& r = registry();
    // Makes a second init start from an empty map; the centre and range below are then taken from
    // the new stage size.
    r.clear();
    for (auto id : kIds)
        r.emplace(std::string(id), exportName(id));
    cenX = stageWidth / 2;
    cenY = stageHeight / 2;
    // The distance at which an effect with factor 1 falls silent. A stage 1400 wide gives 1000,
    // more than the 700 from the centre to a side edge, so a source at mid-height on that edge is
    // still heard at 30 percent.
    stageReach = stageWidth / 1.4;
    auto* audio = rt::AudioOut::current();
    // Missing names are reported here, once each, so a gap in the library shows at start-up and
    // not when the effect is first needed. Without an output nothing can be checked.
    for (const auto& [id, name] : r)
        if (audio && !audio->knows(name))
            rt::Log::warnOnce("sounds.missing." + name,
                              "sounds: the art library has no sound '" + name + "'");
}

bool sounds::isInit() {
    return !registry().empty();
}

// Returns to the state before init: with the registry empty PlaySnd finds no id, and a stageReach
// of 0 turns placing by position off.
void sounds::reset() {
    registry().clear();
    vol = 0.9;
    sndEnable = true;
    cenX = cenY = stageReach = 0;
}

void sounds::PlaySnd(const std::string& id, double distanceFactor, const rt::DisplayNode* source) {
    // Written as a negated >= so that a NaN volume, for which every comparison is false, is
    // refused along with values under 0.001.
    if (!sndEnable || !(vol >= 0.001)) return;
    const auto& r = registry();
    auto it = r.find(id);
    if (it == r.end()) {
        rt::Log::warnOnce("sounds.unknown." + id, "sounds: unknown effect '" + id + "'");
        return;
    }
    // The defaults, full master volume and centred, stay in force unless the source's position can
    // be used.
    double volume = vol;
    double pan = 0;
    // Positive, finite values are required because their product is the divisor below; a null
    // source, a factor of 0 or a stage without width plays the effect unplaced.
    if (source && stageReach > 0 && std::isfinite(distanceFactor) && distanceFactor > 0) {
        // The source's own origin in global coordinates, so nested clips are compared with the
        // stage centre on one scale.
        const rt::Point p = source->localToGlobal({0, 0});
        const double dx = p.x - cenX, dy = p.y - cenY;
        const double reach = distanceFactor * stageReach;
        const double d = std::sqrt(dx * dx + dy * dy);
        // A source with a broken position is played at the default volume and pan, and no NaN
        // reaches the output.
        if (std::isfinite(d)) {
            // On a 1400 by 800 stage with factor 1 the centre is (700, 400) and the reach 1000. A
            // source at (1000, 800) has dx 300, dy 400 and d 500, so vol 0.9 is halved to 0.45 and
            // the pan is 300 / 700, about 0.43 to the right. Past the reach the clamp gives 0
            // instead of a negative volume.
            volume = vol * std::clamp(1 - d / reach, 0.0, 1.0);
            pan = cenX > 0 ? std::clamp(dx / cenX, -1.0, 1.0) : 0;
        }
    }
    // Logged before the output is looked up, so the log shows the same effects on a device without
    // sound. An effect out of reach is logged and played too, at volume 0.
    rt::Log::line("sound", id);
    auto* audio = rt::AudioOut::current();
    if (!audio) return;
    audio->play(it->second, volume, pan);
}
