// File names as the file layer takes them: printable ASCII only, and the
// ending that tells a kind of file, in any case.
#pragma once

bool plainname(const char* name);                      // whether every byte of the name is printable ASCII
bool hasending(const char* name, const char* ending);  // whether the name ends in ending (lower case), its letters in any case
