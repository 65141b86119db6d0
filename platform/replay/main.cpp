// tavrin-replay SCRIPT [--tones FILE] [--poll-us N] (not yet built).
#include "platform/program.h"

int main()
{
    return tavrin::main();
}
