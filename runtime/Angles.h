// The runtime's one spelling of π, and the conversions between degrees and
// radians it gives.
#pragma once

#include <numbers>

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;
