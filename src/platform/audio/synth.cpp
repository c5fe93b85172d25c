/*
 * Turns a clip name into samples. recipeFor maps the name to a recipe, first by exact horn number,
 * then by the first word of an ordered table found in it. synthesize settles the length, from the
 * caller or the catalogue, and calls the matching function in recipes. ClipCache sits on top and
 * keeps each rendered buffer, so synthesis runs once per name in a cache. Adding a recipe takes
 * both a rule in recipeFor and a branch in synthesize; without the branch its name ends in the
 * blip.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/recipes.h"

namespace tb::audio {

namespace {

// Lengths here apply when the caller gives none. The vector is filled during static
// initialisation, so static initialisers in other source files must not rely on it.
const std::vector<ClipInfo> kCatalogue = {
    {"engine", 1.0, true, "diesel engine loop; the vehicle's pitch follows its revs"},
    {"horn0", 1.2, false, "air horn"},
    {"horn1", 1.2, false, "air horn, higher"},
    {"horn2", 1.2, false, "air horn, low"},
    {"horn3", 1.2, false, "two-tone horn"},
    {"horn4", 1.2, false, "bright horn"},
    {"horn5", 1.2, false, "deep ship-like horn"},
    {"air_brake", 1.0, false, "air-brake hiss"},
    {"collision_alarm", 1.0, true, "two-tone warning after a hit"},
    {"car_alarm", 2.0, true, "siren of a parked car"},
    {"cash", 0.7, false, "till and coins"},
    {"purchase", 0.5, false, "bought: two quick chimes"},
    {"error", 0.4, false, "refused: a low buzz"},
    {"box", 0.8, false, "a gift box opening"},
    {"crash", 1.0, false, "impact of metal"},
    {"gear_shift", 0.3, false, "gear lever clunk"},
    {"reverse_beep", 0.8, true, "reversing beeper"},
    {"finish", 1.6, false, "level finished jingle"},
    {"fail", 1.6, false, "level failed jingle"},
    {"ambient", 8.0, true, "city and wind ambience"},
    {"menu_music", 16.0, true, "menu music"},
    {"click", 0.06, false, "button click"},
};

bool has(std::string_view s, std::string_view word) { return s.find(word) != std::string_view::npos; }

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold for bytes above 127.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::vector<ClipInfo>& catalogue() { return kCatalogue; }

// Matches the exact name, case included, and returns null for an unlisted one. The pointer leads
// into the constant catalogue, so callers neither free it nor need to copy the entry.
const ClipInfo* findClip(std::string_view name) {
    for (const ClipInfo& c : kCatalogue)
        if (name == c.name) return &c;
    return nullptr;
}

std::string_view recipeFor(std::string_view clipName) {
    std::string n = lower(clipName);
    // Takes exactly horn0 to horn5; "horn7" or "horn10" goes on to the table and becomes horn0.
    // The result views the caller's characters, so they must outlive it; a view of n would dangle
    // on return.
    if (n.size() == 5 && n.rfind("horn", 0) == 0 && n[4] >= '0' && n[4] <= '5') return clipName;
    // Words first that other words contain: "car_alarm" before "alarm", "air_brake" before "brake".
    struct Rule {
        const char* word;
        const char* recipe;
    };
    // The first word found wins, so order decides. "collision_alarm" holds both "alarm" and
    // "collision", and sounds the warning rather than the crash because "alarm" stands earlier.
    // "Coin_Collect" is lowered and reaches "coin", giving cash. Recipes are string literals, so
    // views of them stay valid.
    static const Rule rules[] = {
        {"car_alarm", "car_alarm"},
        {"caralarm", "car_alarm"},
        {"siren", "car_alarm"},
        {"alarm", "collision_alarm"},
        {"warn", "collision_alarm"},
        {"air", "air_brake"},
        {"brake", "air_brake"},
        {"hiss", "air_brake"},
        {"horn", "horn0"},
        {"korna", "horn0"},
        {"engine", "engine"},
        {"motor", "engine"},
        {"gear", "gear_shift"},
        {"vites", "gear_shift"},
        {"reverse", "reverse_beep"},
        {"beep", "reverse_beep"},
        {"crash", "crash"},
        {"hit", "crash"},
        {"impact", "crash"},
        {"collision", "crash"},
        {"error", "error"},
        {"deny", "error"},
        {"fail", "fail"},
        {"lose", "fail"},
        {"lost", "fail"},
        {"win", "finish"},
        {"finish", "finish"},
        {"succes", "finish"},
        {"complete", "finish"},
        {"box", "box"},
        {"gift", "box"},
        {"buy", "purchase"},
        {"purchase", "purchase"},
        {"cash", "cash"},
        {"coin", "cash"},
        {"money", "cash"},
        {"toll", "cash"},
        {"para", "cash"},
        {"music", "menu_music"},
        {"menu", "menu_music"},
        {"ambient", "ambient"},
        {"wind", "ambient"},
        {"city", "ambient"},
        {"click", "click"},
        {"button", "click"},
        {"tap", "click"},
    };
    for (const Rule& r : rules)
        if (has(n, r.word)) return r.recipe;
    return "blip";
}

std::vector<float> synthesize(std::string_view name, double seconds) {
    // Written as a negation so that NaN also lands here, along with zero and negative lengths. A
    // name outside the catalogue gets one second.
    if (!(seconds > 0)) {
        const ClipInfo* info = findClip(name);
        seconds = info ? info->seconds : 1.0;
    }
    // Bounds the buffer: at most 60 s, or 2,646,000 samples, even for an infinite request.
    seconds = std::clamp(seconds, 0.02, 60.0);
    std::string_view r = recipeFor(name);
    // The digit needs no check here, since recipeFor lets through only 0 to 5.
    if (r.size() == 5 && r.rfind("horn", 0) == 0) return recipes::horn(r[4] - '0', seconds);
    if (r == "engine") return recipes::engineLoop(seconds);
    if (r == "air_brake") return recipes::airBrake(seconds);
    if (r == "collision_alarm") return recipes::collisionAlarm(seconds);
    if (r == "car_alarm") return recipes::carAlarm(seconds);
    if (r == "cash") return recipes::cash(seconds);
    if (r == "purchase") return recipes::purchase(seconds);
    if (r == "error") return recipes::errorBuzz(seconds);
    if (r == "box") return recipes::boxOpen(seconds);
    if (r == "crash") return recipes::crash(seconds);
    if (r == "gear_shift") return recipes::gearShift(seconds);
    if (r == "reverse_beep") return recipes::reverseBeep(seconds);
    if (r == "finish") return recipes::finishJingle(seconds);
    if (r == "fail") return recipes::failJingle(seconds);
    if (r == "ambient") return recipes::ambient(seconds);
    if (r == "menu_music") return recipes::menuMusic(seconds);
    if (r == "click") return recipes::click(seconds);
    return recipes::blip(seconds);
}

// The name alone is the key. The first request fixes the length, and a later one with other
// `seconds` gets the same buffer.
std::shared_ptr<const ClipBuffer> ClipCache::get(const std::string& name, double seconds) {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    auto clip = std::make_shared<ClipBuffer>(ClipBuffer{name, synthesize(name, seconds)});
    clips_.push_back(clip);
    return clip;
}

}  // namespace tb::audio
