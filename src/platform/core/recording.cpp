/*
 * Saves a recorded run as text, one record per line, and reads it back. writeRecording puts a
 * keyword before the values of each record; parseRecording uses that keyword to choose how a Line
 * splits and checks the rest. Numbers are printed so that they read back unchanged, and strings
 * are escaped so that none can break a line. Reading stops with a std::runtime_error at the first
 * bad record, and the finished recording is returned only after its end, checksum and frame total
 * have been checked for.
 */
#include "platform/core/recording.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace tb {

namespace {

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters without this cast.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Seventeen significant digits are enough for any finite double to read back as the same value.
// Floats passed in are widened exactly, so they survive the round trip too.
std::string exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Reads the words of one line; strings in quotes come back unquoted.
class Line {
public:
    Line(const std::string& text, const std::string& where, int number)
        : text_(text), where_(where), number_(number) {}

    // Throws with the source and line number in front of the reason. As it never returns, string()
    // can end in a call to it without a return value.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(where_ + ": line " + std::to_string(number_) + ": " + what);
    }
    bool atEnd() {
        skipSpaces();
        return at_ >= text_.size();
    }
    // Only a space ends a plain word; a tab would become part of it. An empty result is possible
    // only from a quoted empty string, since the end of the line fails first.
    std::string word() {
        skipSpaces();
        if (at_ >= text_.size()) fail("too few words");
        if (text_[at_] == '"') return string();
        size_t end = text_.find(' ', at_);
        if (end == std::string::npos) end = text_.size();
        std::string w = text_.substr(at_, end - at_);
        at_ = end;
        return w;
    }
    // Undoes quoted(). A line that ends inside the string or in the middle of an escape leaves the
    // loop and fails below.
    std::string string() {
        skipSpaces();
        if (at_ >= text_.size() || text_[at_] != '"') fail("expected a quoted string");
        std::string out;
        for (++at_; at_ < text_.size(); ++at_) {
            char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++at_ >= text_.size()) break;
            char e = text_[at_];
            if (e == 'u') {
                // at_ stands on the u, so the four digits end at at_ + 4, which must still lie
                // within the line.
                if (at_ + 4 >= text_.size()) break;
                out += char(std::strtol(text_.substr(at_ + 1, 4).c_str(), nullptr, 16));
                // This stops on the last digit; the loop's own increment then steps past it.
                at_ += 4;
            } else {
                out += e;
            }
        }
        fail("a string without its closing quote");
    }
    double number() {
        std::string w = word();
        char* end = nullptr;
        double v = std::strtod(w.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12x" is refused. The empty word
        // needs its own test, because there the stop is already the terminator.
        if (w.empty() || *end) fail("\"" + w + "\" is not a number");
        return v;
    }
    // Reads through a double, so "3.0" and "1e3" count as whole while "2.5" is refused. Both
    // limits are inclusive.
    long long whole(long long min, long long max) {
        double v = number();
        if (v != double((long long)v) || v < double(min) || v > double(max))
            fail("a whole number out of range");
        return (long long)v;
    }
    uint64_t hex() {
        std::string w = word();
        char* end = nullptr;
        unsigned long long v = std::strtoull(w.c_str(), &end, 16);
        if (w.empty() || *end) fail("\"" + w + "\" is not a hexadecimal number");
        return v;
    }

private:
    void skipSpaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Text and source name are held by reference, so both must outlive the Line. In
    // parseRecording, raw is not changed until the next pass, when a new Line is made.
    const std::string& text_;
    const std::string& where_;
    int number_;
    size_t at_ = 0;
};

}  // namespace

// Padded with zeros to 16 digits: 255 gives 00000000000000ff.
std::string hex64(uint64_t value) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, value);
    return buf;
}

// Sums the lengths of the runs, not their number; parseRecording compares the result with the
// frame count in the end record.
long long Recording::frameTotal() const {
    long long n = 0;
    for (const FrameRun& r : frames) n += r.frames;
    return n;
}

void Recording::addFrame(double dt) {
    // Equal neighbouring frame lengths share one run: 0.5, 0.5, 0.25 is kept as {2, 0.5}, {1,
    // 0.25}. The comparison is exact, so merging never alters a length.
    if (!frames.empty() && frames.back().dt == dt)
        ++frames.back().frames;
    else
        frames.push_back({1, dt});
}

// The header has to come first, as the reader accepts nothing before it. Version, stamp and
// outcome are written without quotes, so each must be a single non-empty word without spaces to be
// read back.
void writeRecording(const Recording& r, std::ostream& out) {
    out << "truckbay-recording " << Recording::kFormat << "\n";
    out << "version " << r.version << "\n";
    out << "stamp " << r.stamp << "\n";
    out << "scene " << quoted(r.scene) << "\n";
    out << "level " << r.level << "\n";
    out << "seed " << r.seed << "\n";
    out << "clock " << exact(r.gameTime) << " " << exact(r.realTime) << " " << r.frameCount << " "
        << exact(r.fixedAccumulator) << "\n";
    for (const auto& e : r.store) {
        // The type goes before the key so that the reader knows how to take the value that
        // follows.
        out << "store ";
        switch (e.kind) {
            case PreferenceStore::Kind::Int:
                out << "int " << quoted(e.key) << " " << e.intValue;
                break;
            case PreferenceStore::Kind::Float:
                out << "float " << quoted(e.key) << " " << exact(e.floatValue);
                break;
            case PreferenceStore::Kind::String:
                out << "string " << quoted(e.key) << " " << quoted(e.stringValue);
                break;
        }
        out << "\n";
    }
    for (const auto& f : r.frames) out << "dt " << f.frames << " " << exact(f.dt) << "\n";
    for (const auto& a : r.actions)
        out << "act " << a.frame << " " << actionName(a.action) << " " << exact(a.strength) << "\n";
    for (const auto& p : r.poses) {
        const Quat& q = p.rotation;
        out << "pose " << exact(p.time) << " " << exact(p.position.x) << " " << exact(p.position.y) << " "
            << exact(p.position.z) << " " << exact(q.x) << " " << exact(q.y) << " " << exact(q.z) << " "
            << exact(q.w) << "\n";
    }
    // End and checksum come last, so a file that lost its tail lacks at least one of them and is
    // refused on reading.
    out << "end " << r.framesRun << " " << r.outcome << " " << r.hits << " " << exact(r.seconds) << " "
        << r.stars << "\n";
    out << "checksum " << hex64(r.checksum) << "\n";
}

// After the header, records may come in any order, though actions and poses must be sorted among
// themselves. Store, dt, act and pose records add up; for the others, a repeated record replaces
// the earlier values.
Recording parseRecording(const std::string& text, const std::string& where) {
    Recording r;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    bool header = false, ended = false, summed = false;
    constexpr long long kMaxFrames = 1'000'000'000;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so that error messages give the true position in
        // the text.
        ++number;
        // Text with Windows line endings keeps a carriage return after getline, which would
        // otherwise stick to the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty()) continue;
        Line line(raw, where, number);
        std::string kind = line.word();
        if (!header) {
            if (kind != "truckbay-recording") line.fail("not a truckbay recording");
            if (line.whole(0, 1000) != Recording::kFormat) line.fail("a recording of another format");
            header = true;
            continue;
        }
        if (kind == "version")
            r.version = line.word();
        else if (kind == "stamp")
            r.stamp = line.word();
        else if (kind == "scene")
            r.scene = line.string();
        else if (kind == "level")
            r.level = int(line.whole(-1, 100000));
        else if (kind == "seed")
            r.seed = uint64_t(line.whole(0, (1ll << 53)));
        else if (kind == "clock") {
            r.gameTime = line.number();
            r.realTime = line.number();
            r.frameCount = line.whole(0, kMaxFrames * 100);
            r.fixedAccumulator = line.number();
        } else if (kind == "store") {
            PreferenceStore::Entry e;
            std::string type = line.word();
            e.key = line.string();
            if (type == "int") {
                e.kind = PreferenceStore::Kind::Int;
                e.intValue = int(line.whole(INT32_MIN, INT32_MAX));
            } else if (type == "float") {
                e.kind = PreferenceStore::Kind::Float;
                // The text holds the float widened to a double, so narrowing it gives back the
                // same float.
                e.floatValue = float(line.number());
            } else if (type == "string") {
                e.kind = PreferenceStore::Kind::String;
                e.stringValue = line.string();
            } else {
                line.fail("a store value is int, float or string");
            }
            r.store.push_back(std::move(e));
        } else if (kind == "dt") {
            Recording::FrameRun f;
            f.frames = line.whole(1, kMaxFrames);
            f.dt = line.number();
            // Written as a negated range so that NaN, which strtod accepts and for which every
            // comparison is false, is refused too.
            if (!(f.dt >= 0 && f.dt <= 1)) line.fail("a frame length out of range");
            r.frames.push_back(f);
        } else if (kind == "act") {
            Recording::ActionChange a;
            a.frame = line.whole(0, kMaxFrames);
            std::string name = line.word();
            auto action = actionFromName(name);
            if (!action) line.fail("no action \"" + name + "\"");
            a.action = *action;
            a.strength = float(line.number());
            if (!(a.strength >= 0 && a.strength <= 1)) line.fail("a strength out of 0..1");
            // Several actions may share a frame; only a step back to an earlier frame is refused.
            if (!r.actions.empty() && r.actions.back().frame > a.frame)
                line.fail("actions out of frame order");
            r.actions.push_back(a);
        } else if (kind == "pose") {
            Recording::Pose p;
            p.time = line.number();
            p.position.x = float(line.number());
            p.position.y = float(line.number());
            p.position.z = float(line.number());
            p.rotation.x = float(line.number());
            p.rotation.y = float(line.number());
            p.rotation.z = float(line.number());
            p.rotation.w = float(line.number());
            // Poses with equal times are allowed, as with actions on one frame.
            if (!r.poses.empty() && r.poses.back().time > p.time) line.fail("poses out of time order");
            r.poses.push_back(p);
        } else if (kind == "end") {
            r.framesRun = line.whole(0, kMaxFrames);
            r.outcome = line.word();
            r.hits = int(line.whole(0, 1000));
            r.seconds = line.number();
            r.stars = int(line.whole(0, 3));
            ended = true;
        } else if (kind == "checksum") {
            // The checksum is only read and stored; nothing here compares it with the run.
            r.checksum = line.hex();
            summed = true;
        } else {
            line.fail("unknown record \"" + kind + "\"");
        }
        // Catches leftovers that the record's own branch did not read, such as a third number
        // after dt.
        if (!line.atEnd()) line.fail("more words than the record has");
    }
    if (!header) throw std::runtime_error(where + ": empty, not a recording");
    if (r.scene.empty()) throw std::runtime_error(where + ": no scene");
    if (!ended || !summed) throw std::runtime_error(where + ": cut short (no end or checksum)");
    // Runs of 2 and 1 frames need an end record of 3; any other count means that the frame lengths
    // and the run do not match.
    if (r.frameTotal() != r.framesRun)
        throw std::runtime_error(where + ": " + std::to_string(r.frameTotal()) + " frame lengths for " +
                                 std::to_string(r.framesRun) + " frames");
    return r;
}

}  // namespace tb
