# The runner's sources but its shots and its leaps over quiet polling, which
# the page makes its own way (frontends/page): the one list for both builds.
set(tavrin_runner_sources host.cpp script.cpp)
list(TRANSFORM tavrin_runner_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
