// Numbers as the game writes them: floats in their shortest form without trailing zeros, whole numbers plain.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tiga {

std::string numberText(float value);
std::string numberText(double value);
std::string numberText(int value);
std::string numberText(long long value);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float value);

// Parses a whole decimal number or a float in plain notation; nothing else (no trailing text).
std::optional<double> parseNumber(std::string_view text);

}  // namespace tiga
