// Regular files: what the file layer and the readers of outside files open,
// and nothing else. A pipe, a device or a directory under a file's name is
// refused before a byte of it is read.
#pragma once

inline constexpr int notregular = -1;  // a failure: the name belongs to something other than a regular file

bool isregularfile(const char* name);  // whether the name, its links followed, is a regular file
// Opened without waiting, so that a pipe with no writer cannot hang the caller
// before it is seen to be a pipe; anything but a regular file is refused.
int openregular(const char* name, int flags, int& fd);  // 0 with fd open (flags, close-on-exec), or why not (errno, EISDIR or notregular)
// A working file of the program's own, which nothing else may hold: as
// openregular, but never through a symbolic link, and only a file with no
// other name (a hard link would let a write reach another file). O_TRUNC
// empties it only once it is known to be such a file.
int openworking(const char* name, int flags, int& fd);  // as openregular; notregular for a link of either kind
bool onename(const char* name);  // whether name is missing, or a regular file that is not a link of either kind
