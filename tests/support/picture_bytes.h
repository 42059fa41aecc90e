// The first bytes of PNG and JPEG files, as much of them as a picture's size is read from.
#pragma once

#include <cstdint>
#include <string>

namespace tiga::test {

inline std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The signature and an IHDR of that size; nothing after it, which is all a size needs.
inline std::string pngHead(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) + bigEndian(height, 4) +
           std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// A JPEG segment: its marker and its length, which counts itself.
inline std::string segment(unsigned char marker, const std::string& body) {
    return std::string{'\xFF', static_cast<char>(marker)} + bigEndian(static_cast<std::uint32_t>(body.size() + 2), 2) + body;
}

// A JPEG frame header of that size, one component.
inline std::string frame(unsigned char marker, std::uint32_t width, std::uint32_t height) {
    return segment(marker, "\x08" + bigEndian(height, 2) + bigEndian(width, 2) + std::string("\x01\x01\x11\x00", 4));
}

// A JPEG's start, and the start of its pixels.
inline const std::string kStart("\xFF\xD8", 2);
inline const std::string kScan = segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + "pixels";

}  // namespace tiga::test
