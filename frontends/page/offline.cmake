# Writes offline-files.js into the page (PAGE): the files of the page its
# service worker keeps, all but the worker itself and what only ?script=
# loads, and the build's stamp, a digest of their contents. A new build
# makes a new list, from which browsers learn that there is a new worker;
# an unchanged build leaves the file as it was.
file(GLOB found LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
list(FILTER found EXCLUDE REGEX "^(sw\\.js|offline-files\\.js|tavrin-script\\..*|.*\\.script)$")
list(SORT found)
set(digests "")
set(names "")
foreach(name IN LISTS found)
    file(SHA256 ${PAGE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND names "'${name}'")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING ${stamp} 0 16 stamp)
list(JOIN names ",\n    " names)
file(WRITE ${PAGE}/offline-files.js.new
"// The page's files that its service worker (sw.js) keeps, and the build
// they make up: written by the build (frontends/page/offline.cmake).
self.build = {
  stamp: '${stamp}',
  files: [
    ${names},
  ],
};
")
file(COPY_FILE ${PAGE}/offline-files.js.new ${PAGE}/offline-files.js ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/offline-files.js.new)
