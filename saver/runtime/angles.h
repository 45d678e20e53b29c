// The circle constants of the scene code, as the program writes them
// (double literals, not computed).
#pragma once

namespace qz {

constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
constexpr double kTwoPi = 6.28318530717958;

}  // namespace qz
