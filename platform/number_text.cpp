// Numbers as the game writes them.
#include "platform/number_text.h"

#include "platform/float_chars.h"

#include <cmath>
#include <cstdlib>

namespace tiga {

namespace {
template <class F>
std::string shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    // Whole values within a safe range are written without exponent or fraction.
    if (std::fabs(value) < F(1e15) && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    return shortestGeneral(value);
}
}  // namespace

std::string numberText(float value) { return shortest(value); }
std::string numberText(double value) { return shortest(value); }
std::string numberText(int value) { return std::to_string(value); }
std::string numberText(long long value) { return std::to_string(value); }

float roundHalfEven(float value) { return std::nearbyint(value); }  // the default rounding mode is to nearest, ties to even

std::optional<double> parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    return readDouble(text);
}

}  // namespace tiga
