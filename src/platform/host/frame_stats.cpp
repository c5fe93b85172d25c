/*
 * Turns the times gathered over a run into a printed report. The add functions only keep frame
 * times and running totals with counts; percentiles and means are worked out when asked for, so
 * recording costs little while frames are being measured. Memory is read from the system at the
 * moment of printing.
 */
#include "platform/host/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <string>

namespace tb::host {

// Sorts a copy, so times_ stays in frame order. With 4 frames, p = 90 gives ceil(3.6) = 4, the
// element at index 3.
double FrameStats::percentile(double p) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    // At p = 0 the rank is 0, and subtracting 1 from an unsigned zero would wrap round.
    size_t i = rank < 1 ? 0 : size_t(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

void FrameStats::print(std::ostream& out) const {
    out << std::fixed << std::setprecision(2) << "frames " << times_.size() << "  p50 " << percentile(50)
        << " ms  p90 " << percentile(90) << " ms  p99 " << percentile(99) << " ms  max " << percentile(100)
        << " ms  rss " << std::setprecision(0) << residentMegabytes() << " MB  peak "
        << peakResidentMegabytes() << " MB\n"
        << std::setprecision(2) << "mean per frame: engine " << phaseMean(Engine) << " ms  scene "
        << phaseMean(Scene) << " ms  ui " << phaseMean(Ui) << " ms  present " << phaseMean(Present)
        << " ms\n";
    if (parts_.empty()) return;
    out << "mean per pass:";
    for (const Part& part : parts_) out << "  " << part.name << " " << part.total / double(part.count) << " ms";
    out << "\n";
}

void FrameStats::addPart(const std::string& name, double milliseconds) {
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name; });
    // Inserting may move the vector's storage, so the iterator is taken afresh from insert.
    if (it == parts_.end()) it = parts_.insert(parts_.end(), Part{name});
    it->total += milliseconds;
    ++it->count;
}

double FrameStats::partMean(const std::string& name) const {
    for (const Part& p : parts_)
        if (p.name == name) return p.count ? p.total / double(p.count) : 0;
    return 0;
}

namespace {
double statusField(const char* field) {
    std::ifstream in("/proc/self/status");
    // The figures are in kB: 122880 becomes 120 MB. If the file cannot be opened the loop never
    // runs and the result is 0.
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}
}  // namespace

double residentMegabytes() { return statusField("VmRSS:"); }
double peakResidentMegabytes() { return statusField("VmHWM:"); }

}  // namespace tb::host
