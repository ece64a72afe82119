// The runtime's one spelling of π, and the degree it gives.
#pragma once

#include <numbers>

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesToRadians = kPi / 180.0;
