#pragma once
// Small deterministic generator: the same seed gives the same files on every
// machine and standard library, unlike the <random> distributions.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cantovo::songsynth {

class TRandom {
 public:
  explicit TRandom(std::uint64_t ASeed) : FState(ASeed) {}
  std::uint64_t Next() {
    std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Symmetric() { return Uniform() * 2.0 - 1.0; }                                           // [-1, 1)
  double Gauss() {
    const double U = std::max(Uniform(), 1e-12);
    return std::sqrt(-2.0 * std::log(U)) * std::cos(6.283185307179586 * Uniform());
  }

 private:
  std::uint64_t FState;
};

}  // namespace cantovo::songsynth
