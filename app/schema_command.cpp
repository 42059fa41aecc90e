// `tiga schema`: the schema of every registered component type, pretty-printed.
#include "app/schema_command.h"

#include <ostream>

#include "app/game_types.h"
#include "authoring/scene_schema.h"
#include "platform/platform_types.h"
#include "platform/type_info.h"

namespace tiga {

int runSchema(std::ostream& out) {
    // An engine registers its own types when it starts; no engine runs here.
    registerPlatformTypes();
    registerGameTypes();
    out << sceneSchema(TypeRegistry::global()).dump(2) << "\n";
    return 0;
}

}  // namespace tiga
