// The back key (Escape, a phone's back button) quits the app when it is let go.
#pragma once

#include "platform/type_info.h"

namespace tiga {

class HandlingBack : public Component {
    TIGA_COMPONENT(HandlingBack)
public:
    void Update() override;
};

}  // namespace tiga
