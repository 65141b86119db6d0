// The page's entry, called by the page on the click that starts Tavrin: the
// page has mounted the program's folder and made it the current directory.
#include "platform/frontend.h"
#include "platform/web/web.h"

int main()
{
    web::start();
    return tavrin::main();
}
