// The one call the program makes to the machine's aids (undo history, title,
// recovery picture): its main loop rests here, at the start of each pass.
#pragma once

void restpoint(const char* picturename);  // the main loop is about to poll for a press; picturename is what Save writes
