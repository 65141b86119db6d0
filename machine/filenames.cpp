// The checks on file names.
#include "machine/filenames.h"

#include <cctype>
#include <cstring>

bool plainname(const char* name)
{
    for (const char* c = name; *c; c++)
        if (static_cast<unsigned char>(*c) < 32 || static_cast<unsigned char>(*c) > 126)
            return false;
    return true;
}

bool hasending(const char* name, const char* ending)
{
    std::size_t n = std::strlen(name), e = std::strlen(ending);
    if (n < e)
        return false;
    for (std::size_t k = 0; k < e; k++)
        if (std::tolower(static_cast<unsigned char>(name[n - e + k])) != ending[k])
            return false;
    return true;
}
