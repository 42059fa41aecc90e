// `tiga schema`: a JSON Schema of scene files made from the component types' own field tables, so that an
// author's editor completes names and flags mistakes while typing.
#pragma once

#include "platform/read_context.h"

namespace tiga {

class TypeRegistry;

// The whole schema document (draft 2020-12): the file, its objects, and a def per component type.
Json sceneSchema(const TypeRegistry& registry);

}  // namespace tiga
