// The memory watch: resident memory sampled every few game seconds, and whether it keeps growing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tiga {

class MemoryWatch {
public:
    static constexpr double kSettled = 60;                   // game seconds: start-up and first loads are over
    static constexpr double kEvery = 5;                      // game seconds between samples
    static constexpr size_t kAllowance = size_t{64} << 20;  // above the level at one minute

    struct Sample {
        double at;  // game seconds
        size_t bytes;
    };
    struct Verdict {
        bool growing = false;
        std::optional<size_t> atOneMinute, atEnd;  // nothing before there are enough samples
    };

    // Whether a sample is due at `now`.
    bool due(double now) const { return !lastAt_ || now - *lastAt_ >= kEvery; }
    void sample(double at, size_t bytes);

    // Growing: the level at the end (the middle of the last three samples) is more than kAllowance above
    // the level at one minute (the middle of the first three from there), and the last quarter of the
    // samples since one minute still lies clearly above the quarter before it. Middles, not single
    // samples, so that one spike decides nothing; a level that rose and then stayed is no leak.
    Verdict verdict() const;

private:
    std::vector<Sample> samples_;
    std::optional<double> lastAt_;
};

// "212.4 MB"
std::string megabytes(size_t bytes);

}  // namespace tiga
