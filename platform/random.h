// The engine's seedable random generator: whole numbers in a range with exclusive end, floats from 0 to 1.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tiga {

class Random {
public:
    explicit Random(uint64_t seed = 0x7167a5eedULL) { InitState(seed); }
    void InitState(uint64_t seed);
    // min <= n < maxExclusive; min when the range is empty.
    int Range(int min, int maxExclusive);
    // min <= x <= max.
    float Range(float min, float max);
    // 0 <= x <= 1.
    float value();

private:
    uint64_t next();
    uint64_t state_[2];
};

// Shuffles in place: each place in turn swaps with a random place from itself to the end. Seeded games
// replay the same order, so the draws must stay exactly these.
template <class T>
std::vector<T>& shuffle(std::vector<T>& list, Random& random) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[random.Range(i, n)]);
    return list;
}

}  // namespace tiga
