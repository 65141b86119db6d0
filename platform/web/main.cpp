// The page's entry, called by the page on the click that starts Tavrin: the
// page has mounted the program's folder and made it the current directory.
#include <string>

#include "platform/frontend.h"
#include "platform/session.h"
#include "platform/web/page.h"
#include "platform/web/web.h"

namespace {

void title(const std::string& text)
{
    tavrin_title(text.c_str());
}

}  // namespace

int main()
{
    session::attach({.title = title});
    title(session::title());
    web::start();
    return tavrin::main();
}
