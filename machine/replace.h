// Replacing a file whole. A new version of a file is written under a fresh
// name beside it, created new and exclusive so that nothing planted under
// that name is followed or overwritten, and renamed over the file only once
// every byte is out and durable, and kept by the storage beneath
// (machine/storage.h). After a failure the new file is gone and
// the old one is as it was. The new file keeps the old one's permission bits,
// or takes the ones its caller asks for.
// Only a name not yet taken, or a regular file the user may write, is
// replaced: not a link, a device, a directory, nor a file without write
// permission, even for root.
#pragma once

#include <cstddef>
#include <string>

#include "machine/regularfile.h"  // notregular

class replacement {
public:
    replacement() = default;
    replacement(const replacement&) = delete;
    replacement& operator=(const replacement&) = delete;
    ~replacement();                      // abandons the new file unless it was put in place

    static constexpr int keepbits = -1;  // the old file's permission bits, or the umask's for a new file
    int begin(const char* target, int bits = keepbits);  // 0 with fd() open on a new file, or why target cannot be replaced (errno or notregular)
    int fd() const { return file; }
    int finish();                        // make the new file durable and put it in place; 0, or why not (the new file removed)
    void abandon();                      // close and remove the new file

private:
    std::string target, temporary;
    int file = -1;
    unsigned permissions = 0;
};

int replacewith(const char* target, const void* bytes, std::size_t n, int bits = replacement::keepbits);  // target replaced by the bytes: 0, or why not
std::string failurereason(int error);    // an errno or notregular in words: "Permission denied", "it is not a regular file"

bool replacefile(const char* from, const char* to);  // rename from over to, atomically
bool syncdirectory(const char* name);                // make the directory entry of the named file durable
