#pragma once
// Frame times of a run and the process's memory, for `--frame-stats`.
#include <iosfwd>
#include <string>
#include <vector>

namespace tb::host {

class FrameStats {
public:
    // Where a frame's time goes: the engine's frame (game code, physics, sound), drawing the
    // scene, drawing the UI, handing the picture to the display.
    enum Phase { Engine, Scene, Ui, Present, PhaseCount };

    void add(double milliseconds) { times_.push_back(milliseconds); }
    void addPhase(Phase p, double milliseconds) {
        phaseTotal_[p] += milliseconds;
        ++phaseCount_[p];
    }
    double phaseMean(Phase p) const { return phaseCount_[p] ? phaseTotal_[p] / double(phaseCount_[p]) : 0; }
    // A named share of a frame (a render pass timed to its end on the driver), kept in the order
    // first seen and printed as one more line.
    void addPart(const std::string& name, double milliseconds);
    double partMean(const std::string& name) const;
    size_t count() const { return times_.size(); }
    // The p-th percentile (0..100) by nearest rank; 0 without frames.
    double percentile(double p) const;
    // "frames 600  p50 4.12 ms  p90 ...  max ...  rss 120 MB  peak 131 MB", then the mean of
    // each phase, then (when there are any) of each part: "mean per pass: sky 1.10 ms  ...".
    void print(std::ostream& out) const;

private:
    std::vector<double> times_;
    double phaseTotal_[PhaseCount] = {};
    long phaseCount_[PhaseCount] = {};
    struct Part {
        std::string name;
        double total = 0;
        long count = 0;
    };
    std::vector<Part> parts_;
};

// Resident and peak resident memory of this process in megabytes (0 when unknown).
double residentMegabytes();
double peakResidentMegabytes();

}  // namespace tb::host
