// Saves that would lose a picture. File > Save never replaces a file the
// program could not read as the picture it holds: a PNG of more colours
// than the 16, with transparency or larger than the canvas (an import), a
// file that is no picture or not a whole one. It is refused with a message
// that says why and what to do ("photo.png has more colours: use Save As"),
// and the file is left as it was. A save to a name typed since the program
// last rested (Save As, S.Save) is the user's own choice and goes through,
// as does a save to a name no file has. The file layer asks through its
// translator (machine/filehooks.h).
#pragma once

namespace replacing {

void rested();                          // the program rests in its main loop: a name typed after now is typed anew
const char* refusal(const char* name, int fd);  // why a save may not replace name, open as fd, in the program's words; nullptr if it may

}  // namespace replacing
