// `tiga schema`: prints the scene files' JSON Schema for authors' editors (docs/scene-schema.md).
#pragma once

#include <iosfwd>

namespace tiga {

// Registers the engine's and the games' types, prints the schema; 0.
int runSchema(std::ostream& out);

}  // namespace tiga
