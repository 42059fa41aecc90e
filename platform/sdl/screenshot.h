// The current frame as a PNG, drawn by SDL's software renderer: no display needed.
#pragma once

#include <filesystem>
#include <string>

namespace tiga {

class Engine;

// Draws what the engine shows now into a picture of width x height (the canvas letterboxed in it, above
// the banner's strip while an advert banner shows) and writes it to `file`; false with a one-line reason
// in `error` when that fails.
bool saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace tiga
