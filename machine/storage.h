// The one thing the file layer asks of the storage beneath it: a file put in
// place whole (machine/replace.h) counts as put there only once the storage
// keeps it. The machine's disk keeps it once synced; a front end whose files
// live elsewhere as well (the page, in the browser's storage) sets a hook,
// which may wait, and whose refusal fails the save. The layer names no one.
#pragma once

namespace storage {

using keeper = bool (*)(const char* written, const char* target);  // written, whole and synced, to be kept as target; false if it cannot be
void keepwith(keeper k);                                             // k before each file is put in place; nullptr for none
bool keep(const char* written, const char* target);                  // for the file layer: the hook's answer, true without one

}  // namespace storage
