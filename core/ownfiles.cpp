// The program's own file names: a picture saved under one of them would be
// overwritten at the next pop-up or start, or be read as a tune or a font.
#include "core/ownfiles.h"

#include <cstring>

#include "machine/strokefont.h"

namespace tavrin {

bool ownfile(const char* name)
{
    const char* slash = std::strrchr(name, '/');
    const char* last = slash ? slash + 1 : name;
    for (const char* own : {clipboardfile, saveunderfile, tunefile, bmptemplate})
        if (std::strcmp(last, own) == 0)
            return true;
    return vga::isfontfile(last);
}

}  // namespace tavrin
