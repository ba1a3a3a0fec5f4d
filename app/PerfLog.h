// PerfLog: what a run measures about itself, for the benchmarks and the soak run. It keeps the
// wall time of every frame, the moment the first frame was shown (read on the system clock, so
// that whoever started the process can subtract the moment it did), the peak resident memory,
// and once a second of unscaled time a sample of the resident memory and the number of live
// objects. It costs a clock read and a vector push per frame; nothing of it runs unless --perf
// asked for a file.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

class PerfLog {
  public:
    void frameStarted();
    // After the frame and its present; SHOWN is whether a picture reached a window.
    void frameEnded(eng::Engine& engine, bool shown);

    // {"frames", "frameMs": [...], "firstFrameEpoch", "firstFrameShown", "peakRssKb",
    //  "samples": [{"t", "rssKb", "objects"}]}. False, with the reason in WHY, when the file
    // cannot be written.
    bool write(const std::string& file, std::string& why) const;

  private:
    struct Sample {
        double t;
        long rssKb;
        std::size_t objects;
    };
    std::chrono::steady_clock::time_point started_;
    std::vector<float> frameMs_;
    double firstFrameEpoch_ = 0.0;
    bool firstFrameShown_ = false;
    double nextSample_ = 0.0;
    std::vector<Sample> samples_;
};

} // namespace app
