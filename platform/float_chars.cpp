// Floating-point numbers to shortest text and back: <charconv> where it can, printf and strtod elsewhere.
#include "platform/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TIGA_FLOAT_CHARCONV 1
#endif

namespace tiga {

namespace portable {

namespace {

// Reads back as the type it was written from: a float's text must give the same float, not the same double.
template <class F>
bool readsBack(const char* text, F value) {
    return static_cast<F>(std::strtod(text, nullptr)) == value;
}

// The fewest significant digits (1 to 17) whose %e text reads back to `value`.
template <class F>
int shortestDigits(F value) {
    char buffer[64];
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (readsBack(buffer, value)) return digits;
    }
    return 17;
}

// The decimal exponent of the value as written with `digits` significant digits (rounding may carry).
int exponentOf(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const char* e = buffer;
    while (*e && *e != 'e') ++e;
    return *e ? std::atoi(e + 1) : 0;
}

std::string printed(const char* format, int precision, double value) {
    char buffer[400];  // a fixed double may have 309 digits before its point
    int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

bool special(double value, std::string& text) {
    if (value != value) text = std::signbit(value) ? "-nan" : "nan";
    else if (value == HUGE_VAL) text = "inf";
    else if (value == -HUGE_VAL) text = "-inf";
    else if (value == 0) text = std::signbit(value) ? "-0" : "0";
    else return false;
    return true;
}

template <class F>
std::string general(F value) {
    std::string text;
    if (special(value, text)) return text;
    int digits = shortestDigits(value);
    int exponent = exponentOf(static_cast<double>(value), digits);
    // %g's rule with its default precision of 6, as <charconv> applies it to the shortest digits.
    if (exponent < -4 || exponent >= 6) return printed("%.*e", digits - 1, static_cast<double>(value));
    return printed("%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
}

template <class F>
std::string plain(F value) {
    std::string text;
    if (special(value, text)) return text;
    int digits = shortestDigits(value);
    int exponent = exponentOf(static_cast<double>(value), digits);
    std::string scientific = printed("%.*e", digits - 1, static_cast<double>(value));
    std::string fixed = printed("%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string shortestGeneral(float value) { return general(value); }
std::string shortestGeneral(double value) { return general(value); }
std::string shortestPlain(float value) { return plain(value); }
std::string shortestPlain(double value) { return plain(value); }

std::optional<double> readDouble(std::string_view text) {
    // strtod would also take leading space, a '+' and hexadecimal; from_chars takes none of them.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))
        return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Out of range is past the largest double or below the smallest; subnormals read as they are.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

}  // namespace portable

#ifdef TIGA_FLOAT_CHARCONV

namespace {

template <class F, class... Format>
std::string charconv(F value, Format... format) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string shortestGeneral(float value) { return charconv(value, std::chars_format::general); }
std::string shortestGeneral(double value) { return charconv(value, std::chars_format::general); }
std::string shortestPlain(float value) { return charconv(value); }
std::string shortestPlain(double value) { return charconv(value); }

std::optional<double> readDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

#else

std::string shortestGeneral(float value) { return portable::shortestGeneral(value); }
std::string shortestGeneral(double value) { return portable::shortestGeneral(value); }
std::string shortestPlain(float value) { return portable::shortestPlain(value); }
std::string shortestPlain(double value) { return portable::shortestPlain(value); }
std::optional<double> readDouble(std::string_view text) { return portable::readDouble(text); }

#endif

}  // namespace tiga
