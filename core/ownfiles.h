// The files the program keeps beside the user's pictures, and the test that
// keeps a picture from being saved under one of their names.
#pragma once

#include "aids/seam.h"  // clipboardfile

namespace tavrin {

inline constexpr const char* saveunderfile = "ta~temp.dat";
inline constexpr const char* tunefile = "tavrin3.snd";
inline constexpr const char* bmptemplate = "electron.bmp";

bool ownfile(const char* name);  // whether the name's last part is one of these or the file of a stroked font

}  // namespace tavrin
