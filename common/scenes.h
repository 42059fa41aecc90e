// The scene names the app itself knows; every other one comes from the scenes and menus.
#pragma once

namespace tiga {

// The menu the app starts in and that the games go back to.
inline constexpr const char* kStartMenuScene = "CS_StartMenu";

}  // namespace tiga
