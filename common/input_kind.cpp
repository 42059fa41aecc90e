// Keys or a pointer, from this frame's input.
#include "common/input_kind.h"

#include "platform/input.h"

namespace tiga {

bool steeredByKeys(const Input& input) { return input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0; }

bool pointedWith(const Input& input) {
    return input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown(0) ||
           input.touchCount() > 0;
}

}  // namespace tiga
