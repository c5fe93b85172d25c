#pragma once
// Seedable uniform random numbers. The same seed gives the same draws in the same build.
#include <cstdint>
#include <random>

namespace tb {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
        // Rejection sampling keeps every value equally likely.
        uint64_t limit = (uint64_t(std::mt19937_64::max()) / span) * span;
        uint64_t v;
        do v = gen_(); while (v >= limit);
        return int(int64_t(minInclusive) + int64_t(v % span));
    }
    // Uniform float in [0, 1).
    float value() { return float(gen_() >> 40) / float(1ull << 24); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tb
