/*
 * Times each frame between frameStarted and frameEnded, which must be called as a pair, and
 * gathers memory samples along the way. Everything stays in memory until write turns it into JSON,
 * so no file is written while frames are being measured. Durations use the steady clock, which no
 * clock adjustment can bend.
 */
#include "app/PerfLog.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace app {

namespace {

constexpr double kSampleEvery = 1.0; // seconds of unscaled time

// The resident set now, from the kernel's own page count; 0 where there is no /proc.
long residentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // The kernel counts pages: with 4096-byte pages, 500 of them make 2000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double epochSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

void PerfLog::frameStarted() {
    started_ = std::chrono::steady_clock::now();
}

void PerfLog::frameEnded(eng::Engine& engine, bool shown) {
    const auto spent = std::chrono::steady_clock::now() - started_;
    frameMs_.push_back(std::chrono::duration<float, std::milli>(spent).count());
    // The frame just pushed is the first, so the start-up moment is recorded once.
    if (frameMs_.size() == 1) {
        firstFrameEpoch_ = epochSeconds();
        firstFrameShown_ = shown;
    }
    const double t = engine.time().unscaledTime();
    // The first frame is sampled at once, as nextSample_ starts at 0. The tiny margin lets a sum
    // of frame steps that falls just short of a second still count.
    if (t + 1e-9 >= nextSample_) {
        samples_.push_back({t, residentKb(), engine.scene().objects().size()});
        // Stepping from the due time, not from t, avoids drift: a sample due at 1.0 and taken at
        // 1.02 puts the next at 2.0.
        nextSample_ += kSampleEvery;
    }
}

bool PerfLog::write(const std::string& file, std::string& why) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::json samples = nlohmann::json::array();
    for (const Sample& s : samples_)
        samples.push_back({{"t", s.t}, {"rssKb", s.rssKb}, {"objects", s.objects}});
    const nlohmann::json out = {
        {"frames", frameMs_.size()},           {"frameMs", frameMs_},
        {"firstFrameEpoch", firstFrameEpoch_}, {"firstFrameShown", firstFrameShown_},
        {"peakRssKb", usage.ru_maxrss},        {"samples", std::move(samples)}};
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f)
        f << out.dump() << '\n';
    // Most of the text sits in the stream's buffer until the close: a full disk shows there.
    errno = 0;
    f.close();
    // The stream's failure state sticks, so this one test covers the open, the write and the
    // close.
    if (!f) {
        why = "cannot write " + file + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

} // namespace app
