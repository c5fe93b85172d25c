/*
 * Turns a drive file's JSON into SceneDrives and edits par times back into its text. loadDrives
 * finds and reads the file, parseDrives checks the levels and readPose each pose, and the first
 * mistake ends the parse with an exception that carries the place. parTime sits on top and turns
 * such failures into an empty result. withParTimes works on the raw text without parsing it, so it
 * relies on how the entries are laid out.
 */
#include "game/common/drive.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/scenes/json_reader.h"

namespace game {

namespace {

// The deepest value the format needs, a pose's "at", sits inside six nested containers, counting
// its own array, so this leaves room to spare.
constexpr int kMaxDepth = 16;

[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

DrivePose readPose(tb::JsonValue v, const std::string& where) {
    if (!v.isObject()) refuse(where, "a pose is an object, found " + std::string(v.typeName()));
    DrivePose pose;
    for (auto [key, value] : v.members()) {
        if (key == "at") {
            if (!value.isArray() || value.size() != 2) refuse(where, "\"at\" is [x, z]");
            // The first number goes to x and the second to y, which holds the scene's z.
            int i = 0;
            for (tb::JsonValue c : value.elements()) {
                if (!c.isNumber()) refuse(where, "\"at\" is [x, z] in numbers");
                (i++ == 0 ? pose.at.x : pose.at.y) = float(c.number());
            }
        } else if (key == "gear") {
            if (value.string() == "D")
                pose.gear = DriveGear::Forward;
            else if (value.string() == "R")
                pose.gear = DriveGear::Reverse;
            else
                refuse(where, "\"gear\" is \"D\" or \"R\", found " +
                                  std::string(value.isString() ? value.string() : value.typeName()));
        } else if (key == "speed" || key == "wait") {
            // Written as a negated comparison so that NaN would be refused along with zero and
            // negative numbers.
            if (!value.isNumber() || !(value.number() > 0) || value.number() > 1000)
                refuse(where, "\"" + std::string(key) + "\" is a positive number");
            (key == "speed" ? pose.speed : pose.wait) = float(value.number());
        } else if (key == "from") {
            if (value.string() != "bay") refuse(where, "\"from\" is \"bay\"");
            pose.fromBay = true;
        } else if (key == "hitch") {
            if (!value.isBoolean()) refuse(where, "\"hitch\" is true or false");
            pose.hitch = value.boolean();
        } else {
            // Refusing unknown keys makes a misspelt "speed" an error instead of a silent default
            // of 6.
            refuse(where, "a pose has no \"" + std::string(key) + "\"");
        }
    }
    // Checked after the loop because the keys may come in any order; without it a pose would
    // quietly stand at the default position.
    if (!v.contains("at")) refuse(where, "a pose needs \"at\"");
    return pose;
}

}  // namespace

SceneDrives parseDrives(const std::string& text, const std::string& where) {
    SceneDrives out;
    std::optional<tb::JsonDocument> doc;
    try {
        doc.emplace(text, kMaxDepth);
    } catch (const tb::JsonReadError& e) {
        // Rethrown as the same exception type as the format errors, so that callers have one kind
        // to catch, with the file's name in front.
        refuse(where,
               "line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " + e.message);
    }
    tb::JsonValue levels = doc->root().find("levels");
    if (!levels.isObject()) refuse(where, "no \"levels\" object");
    for (auto [key, entry] : levels.members()) {
        std::string name(key);
        int level = -1;
        // The digit and length tests come first, so std::stoi only sees one to four digits and can
        // neither throw nor overflow.
        if (name.empty() || name.size() > 4 || name.find_first_not_of("0123456789") != std::string::npos ||
            (level = std::stoi(name)) < 0)
            refuse(where, "level \"" + name + "\" is not a level number");
        std::string at = where + ": level " + name;
        if (!entry.isObject()) refuse(at, "is not an object");
        LevelDrive drive;
        for (auto [k, v] : entry.members()) {
            if (k == "par") {
                if (!v.isNumber() || !(v.number() > 0)) refuse(at, "\"par\" is a positive number of seconds");
                drive.par = v.number();
            } else if (k == "none") {
                if (!v.isString() || v.string().empty()) refuse(at, "\"none\" gives the reason in words");
                drive.none = std::string(v.string());
            } else if (k == "path") {
                if (!v.isArray()) refuse(at, "\"path\" is an array of poses");
                int i = 0;
                // The counter goes up before it is printed, so messages number the poses from 1.
                for (tb::JsonValue p : v.elements())
                    drive.path.push_back(readPose(p, at + ", pose " + std::to_string(++i)));
            } else {
                refuse(at, "has no \"" + std::string(k) + "\"");
            }
        }
        // Together these two checks leave each level with exactly one of a path and a reason; a
        // par alone is not enough.
        if (drive.none.empty() && drive.path.empty()) refuse(at, "has neither a \"path\" nor a \"none\"");
        if (!drive.none.empty() && !drive.path.empty()) refuse(at, "has both a \"path\" and a \"none\"");
        out.levels[level] = std::move(drive);
    }
    return out;
}

std::string drivesPath(const std::string& contentDir, const std::string& scene) {
    return contentDir + "/drives/" + scene + ".json";
}

std::optional<SceneDrives> loadDrives(const std::string& contentDir, const std::string& scene) {
    std::string path = drivesPath(contentDir, scene);
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result, while one that opens but is malformed
    // throws from parseDrives.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return parseDrives(text.str(), path);
}

std::optional<double> parTime(const std::string& contentDir, const std::string& scene, int level) {
    if (contentDir.empty()) return std::nullopt;
    try {
        auto drives = loadDrives(contentDir, scene);
        const LevelDrive* drive = drives ? drives->find(level) : nullptr;
        // Empty too when the level exists but its entry has no "par".
        return drive ? drive->par : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // `truckbay check` names what is wrong with the file
    }
}

std::string minutesAndSeconds(double seconds) {
    // Rounds to the nearest second before splitting, so 59.6 becomes 60 and shows as "1:00", never
    // "0:60". Zero, negative and NaN input all show "0:00".
    long whole = seconds > 0 ? long(seconds + 0.5) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
    return buf;
}

std::string withParTimes(const std::string& text, const std::map<int, double>& pars) {
    // Edits the text in place rather than writing the file anew, so that the author's layout
    // (one pose a line) stays. A level's entry opens with `"N": {`; its par follows at once.
    std::string out = text;
    for (const auto& [level, par] : pars) {
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", par);
        // The opening quote is part of the pattern, so level 1 does not match inside "11". The
        // spacing must match exactly: an entry written otherwise is skipped and its text stays
        // unchanged.
        std::string open = "\"" + std::to_string(level) + "\": {";
        size_t at = out.find(open);
        if (at == std::string::npos) continue;
        size_t body = at + open.size();
        // These searches run to the end of the text and may land in a later level. A par counts as
        // this level's own only if it stands before the first closing brace and before any "path".
        size_t parAt = out.find("\"par\":", body);
        size_t close = out.find('}', body);
        size_t pathAt = out.find("\"path\"", body);
        bool ownPar =
            parAt != std::string::npos && parAt < close && (pathAt == std::string::npos || parAt < pathAt);
        if (ownPar) {
            // 6 is the length of "par": with its quotes and colon. The old value runs from the
            // first non-space to the next comma or brace, so whatever follows it is kept.
            size_t start = parAt + 6;
            while (start < out.size() && out[start] == ' ') ++start;
            size_t end = out.find_first_of(",}", start);
            out.replace(start, end - start, value);
        } else {
            // Goes straight after the opening brace: {"path" becomes {"par": 12.5, "path". The
            // trailing comma relies on the entry having another key after it.
            out.insert(body, std::string("\"par\": ") + value + ", ");
        }
    }
    return out;
}

}  // namespace game
