// The probe into the session's state.
#include "aids/sessionprobe.h"

#include "aids/screentext.h"
#include "aids/sessionstate.h"

namespace session {

const history& steps()
{
    return current.steps;
}

void reset()
{
    std::lock_guard lock(guard);
    hooks front = current.front;
    current = state{};
    current.front = front;
    forget();
    screentext::forget();
}

}  // namespace session
