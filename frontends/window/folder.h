// The folder the window's program works in when it is started from the
// desktop menu: Tavrin/ in the user's pictures folder.
#pragma once

#include <string>

namespace folder {

std::string pictures();           // xdg-user-dir PICTURES, else ~/Pictures; "" when there is no home
bool enter(std::string& error);   // Tavrin/ under it made when missing and made the current directory; false and why

}  // namespace folder
