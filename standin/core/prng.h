#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace standin {

// A small seeded generator. Figures must be the same on every run and machine, so the
// standard engines and distributions (whose output is implementation-defined) are avoided.
class Prng {
public:
    explicit Prng(std::uint64_t seed);
    // Seeds from the texts, e.g. {"organic", domain, country}.
    explicit Prng(std::initializer_list<std::string_view> parts);

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [lo, hi).
    double range(double lo, double hi);
    // Uniform whole number in [lo, hi].
    int between(int lo, int hi);
    bool chance(double p);

private:
    std::uint64_t m_state;
};

// FNV-1a over the parts, with a separator so that ("ab","c") differs from ("a","bc").
std::uint64_t hashParts(std::initializer_list<std::string_view> parts);

} // namespace standin
