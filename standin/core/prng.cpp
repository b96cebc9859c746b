#include "prng.h"

namespace standin {

std::uint64_t hashParts(std::initializer_list<std::string_view> parts)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::string_view part : parts) {
        for (unsigned char c : part) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;
        h *= 1099511628211ull;
    }
    return h;
}

Prng::Prng(std::uint64_t seed)
    : m_state(seed)
{
}

Prng::Prng(std::initializer_list<std::string_view> parts)
    : m_state(hashParts(parts))
{
}

std::uint64_t Prng::next()
{
    // splitmix64: every seed, even 0, gives a well-mixed sequence.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Prng::unit()
{
    // The top 53 bits fill a double's precision, so the result stays below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Prng::range(double lo, double hi)
{
    return lo + (hi - lo) * unit();
}

int Prng::between(int lo, int hi)
{
    // No number is drawn here, so the state stays as it was.
    if (hi <= lo)
        return lo;
    auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

bool Prng::chance(double p)
{
    return unit() < p;
}

} // namespace standin
