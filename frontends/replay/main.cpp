// tavrin-replay: the runner's command line (frontends/replay/replay.h), its
// shots written as PNG files.
#include "frontends/replay/replay.h"

int main(int argc, char** argv)
{
    return replay::commandline(argc, argv, {});
}
