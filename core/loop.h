// The polling event loop and the command dispatcher.
#pragma once

#include <cstdint>

namespace tavrin {

void loop(std::int16_t bta, std::int16_t btb);  // hand every press on ids bta-btb to search until loopmain is 0
void search(std::int16_t no);                    // run the command of id no to its end

}  // namespace tavrin
