// Where a scene file writes a value of one of its objects, so that a finding about the built scene
// ("Canvas/Title: Text.fontSize is 0") can name a line and a column an editor jumps to.
#pragma once

#include <string>

#include "platform/diagnostic.h"

namespace tiga {

// In the scene file's `text`: the key of FIELD ("Text.fontSize", or an object's own "rect") of the
// object at `objectPath` from the scene root, written in a component, in `set` or in a copy's own
// `set`; the last the file writes, as the last one wins. Without it, where the file declares the object;
// nothing when the file does neither (the value comes from its base).
TextPlace placeOfField(const std::string& text, const std::string& objectPath, const std::string& field);

}  // namespace tiga
