// The page's picture: the screen with the driver's pointer over it, turned
// into RGBA, and only the band of rows that changed handed to the page.
#pragma once

namespace frame {

void graphics(bool on);  // graphics mode on or off; when off the page shows black
void present();          // look at the screen and the pointer; hand the page what changed

}  // namespace frame
