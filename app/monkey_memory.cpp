// Judging a series of resident-memory samples.
#include "app/monkey_memory.h"

#include <algorithm>
#include <cstdio>

namespace tiga {

namespace {

size_t middle(std::vector<size_t> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

size_t middleOf(const std::vector<size_t>& values, size_t from, size_t to) {
    return middle(std::vector<size_t>(values.begin() + static_cast<std::ptrdiff_t>(from),
                                      values.begin() + static_cast<std::ptrdiff_t>(to)));
}

constexpr size_t kNoise = size_t{4} << 20;  // what the allocator may hold or hand back between samples

}  // namespace

void MemoryWatch::sample(double at, size_t bytes) {
    samples_.push_back({at, bytes});
    lastAt_ = at;
}

MemoryWatch::Verdict MemoryWatch::verdict() const {
    std::vector<size_t> settled;
    for (const Sample& s : samples_)
        if (s.at >= kSettled) settled.push_back(s.bytes);
    Verdict v;
    if (settled.size() < 3) return v;
    size_t n = settled.size();
    v.atOneMinute = middleOf(settled, 0, 3);
    v.atEnd = middleOf(settled, n - 3, n);
    if (n < 8 || *v.atEnd <= *v.atOneMinute + kAllowance) return v;
    size_t quarter = n / 4;
    size_t last = middleOf(settled, n - quarter, n), before = middleOf(settled, n - 2 * quarter, n - quarter);
    // A steady leak puts a quarter of its growth between the two; a plateau puts only noise there.
    size_t rise = std::max(kNoise, (*v.atEnd - *v.atOneMinute) / 16);
    v.growing = last > before + rise;
    return v;
}

std::string megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace tiga
