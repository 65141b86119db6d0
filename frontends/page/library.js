// The page's functions that the program's thread calls (see page.h). The
// page itself (site/start.js, which hands them on to its modules) does the
// work; a pause hands the browser its turn through Asyncify and comes back
// when the page wakes the program. And fsync made to do nothing: the
// runtime's would write the whole folder back into the browser's storage,
// over what other tabs keep there; the page keeps each file by itself
// (site/folder.js), a file put in place before the program goes on.
mergeInto(LibraryManager.library, {
  fd_sync: function (fd) {
    return 0;
  },
  tavrin_pause__deps: ['$Asyncify'],
  tavrin_pause: function (ms, wakeable) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.tavrin.pause(ms, wakeable !== 0, wakeUp);
    });
  },
  tavrin_present: function (rgba, top, bottom) {
    Module.tavrin.present(HEAPU8, rgba, top, bottom);
  },
  tavrin_tone: function (hz, ms) {
    Module.tavrin.tone(hz, ms);
  },
  tavrin_title: function (text) {
    Module.tavrin.title(UTF8ToString(text));
  },
  tavrin_offer__deps: ['$Asyncify'],
  tavrin_offer: function (kept, name, folder, pixels) {
    const picture = pixels ? HEAPU8.slice(pixels, pixels + 536 * 401) : null;
    const about = { kept: kept, name: UTF8ToString(name), folder: UTF8ToString(folder), picture: picture };
    return Asyncify.handleSleep(function (wakeUp) {
      Module.tavrin.offer(about, wakeUp);
    });
  },
  tavrin_keeping: function (picture) {
    Module.tavrin.keeping(UTF8ToString(picture));
  },
  tavrin_keeps: function (picture) {
    return Module.tavrin.keeps(UTF8ToString(picture)) ? 1 : 0;
  },
  tavrin_store__deps: ['$Asyncify'],
  tavrin_store: function (written, target) {
    const from = UTF8ToString(written), to = UTF8ToString(target);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.tavrin.store(from, to, function (kept) { wakeUp(kept ? 1 : 0); });
    });
  },
  tavrin_tell: function (text) {
    Module.tavrin.tell(UTF8ToString(text));
  },
  tavrin_opened: function (name, bmp, problem) {
    Module.tavrin.opened(UTF8ToString(name), bmp !== 0, UTF8ToString(problem));
  },
  tavrin_played: function (why) {
    Module.tavrin.played(why ? UTF8ToString(why) : null);
  },
  tavrin_clipboard_offer: function (png, n) {
    Module.tavrin.clipboardoffer(HEAPU8.slice(png, png + n));
  },
  tavrin_clipboard_fetch__deps: ['$Asyncify'],
  tavrin_clipboard_fetch: function (size, bmp) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.tavrin.clipboardfetch(function (found, bytes, isbmp) {
        Module.tavrinfetched = bytes || null;
        HEAP32[size >> 2] = bytes ? bytes.length : 0;
        HEAP32[bmp >> 2] = isbmp ? 1 : 0;
        wakeUp(found);
      });
    });
  },
  tavrin_clipboard_take: function (to) {
    if (Module.tavrinfetched) HEAPU8.set(Module.tavrinfetched, to);
    Module.tavrinfetched = null;
  },
  tavrin_read: function (open, tool, colour) {
    Module.tavrin.read(UTF8ToString(open), UTF8ToString(tool), UTF8ToString(colour));
  },
});
