// The page's side of the desktop clipboard: the browser's clipboard.
#pragma once

namespace clipboard {

void attach();  // before the program starts: the aid's hooks on the page's clipboard

}  // namespace clipboard
