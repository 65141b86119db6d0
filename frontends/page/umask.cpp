// The page's file system starts with a file-creation mask of 0777 in this
// emscripten, so every new file would be made with no permissions at all,
// unreadable once closed: both page builds start with the usual 022.
#include <sys/stat.h>

namespace {

const bool masked = [] {
    ::umask(022);
    return true;
}();

}  // namespace
