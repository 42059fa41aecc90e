// Floating-point numbers to shortest text and back, as <charconv> does them, on every standard library:
// libc++ 13 (the browser build's) has no floating-point to_chars or from_chars, so it takes the portable
// forms below, which give the same texts from printf and strtod.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tiga {

// The shortest text that reads back to `value`, in %g style: fixed unless the exponent is below -4 or
// at least the number of digits ("0.25", "1e+15", "1.5e-05"). As to_chars(..., chars_format::general).
std::string shortestGeneral(float value);
std::string shortestGeneral(double value);
// The shortest of the fixed and the scientific forms, fixed when they are as long. As to_chars(...).
std::string shortestPlain(float value);
std::string shortestPlain(double value);
// The whole text as a decimal number: no leading space or '+', nothing after it; nullopt when out of
// range. As from_chars(..., double&).
std::optional<double> readDouble(std::string_view text);

// The same on printf and strtod; used where <charconv> lacks them, and compared with it in tests.
namespace portable {
std::string shortestGeneral(float value);
std::string shortestGeneral(double value);
std::string shortestPlain(float value);
std::string shortestPlain(double value);
std::optional<double> readDouble(std::string_view text);
}  // namespace portable

}  // namespace tiga
