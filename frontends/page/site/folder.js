// The program's folder, its current directory, and the state folder where
// recovery pictures go (XDG_STATE_HOME), both kept in the browser's
// IndexedDB: what the program writes, renames or deletes there is written
// through once the program gives the browser its turn. The program finds
// its data beside its executable, as once installed.
import { say } from './state.js';

const folder = '/pictures';                          // the program's current directory
const state = '/state';                              // XDG_STATE_HOME
const install = '/tavrin';                           // where the program and its data seem to be installed
const namemax = 29;                                  // the longest name the program's dialogs take

const store = { dirty: false, busy: false, waiters: [] };

function persist() {
  if (store.busy || !store.dirty) return;
  store.busy = true;
  store.dirty = false;
  FS.syncfs(false, function (error) {
    store.busy = false;
    if (error) say('The folder could not be kept in the browser: ' + error);
    if (store.dirty) return persist();
    const waiters = store.waiters.splice(0);
    waiters.forEach(function (w) { w(); });
  });
}

function changed() {
  store.dirty = true;
  setTimeout(persist, 0);
}

// Resolves once every change so far is kept.
export function flushed() {
  return new Promise(function (resolve) {
    if (!store.dirty && !store.busy) return resolve();
    store.waiters.push(resolve);
    persist();
  });
}

function watch(name, writes) {
  const original = FS[name];
  FS[name] = function () {
    const result = original.apply(FS, arguments);
    if (writes(arguments[0])) changed();
    return result;
  };
}

export function installed() {
  FS.mkdirTree(install + '/bin');
  FS.symlink(install + '/bin/tavrin', '/proc/self/exe');
}

// Before the program runs: both folders mounted and read back from the
// browser, the program's made the current directory.
export function mountfolder() {
  for (const kept of [folder, state]) {
    FS.mkdir(kept);
    FS.mount(IDBFS, {}, kept);
  }
  FS.chdir(folder);
  ENV.XDG_STATE_HOME = state;
  const keptpath = (path) => String(path).startsWith(folder + '/') || String(path).startsWith(state + '/');
  watch('close', function (stream) { return (stream.flags & 3) !== 0 && keptpath(stream.path); });
  watch('rename', function () { return true; });
  watch('unlink', function () { return true; });
  Module.addRunDependency('folder');
  FS.syncfs(true, function (error) {
    if (error) say('The folder kept in the browser could not be read: ' + error);
    Module.removeRunDependency('folder');
  });
}

// A name the program's dialog can take: at most 29 characters of
// printable ASCII without spaces, the extension kept; and one that no file
// in the folder has yet, so that putting a file in never replaces a
// picture: house.dat, then house~2.dat, house~3.dat.
function dosname(name) {
  const clean = name.replace(/[^A-Za-z0-9._~-]/g, '_') || 'picture.dat';
  const dot = clean.lastIndexOf('.');
  const ext = dot > 0 && clean.length - dot <= 5 ? clean.slice(dot) : '';
  const stem = clean.slice(0, clean.length - ext.length);
  const fit = (suffix) => stem.slice(0, namemax - ext.length - suffix.length) + suffix + ext;
  let candidate = fit('');
  for (let n = 2; FS.analyzePath(folder + '/' + candidate).exists; n++) candidate = fit('~' + n);
  return candidate;
}

// A file from the computer put into the folder beside those there; the
// name it got.
export function putin(name, bytes) {
  const given = dosname(name);
  FS.writeFile(folder + '/' + given, bytes);
  changed();
  return given;
}

// The files of the folder that the user keeps, newest first: every regular
// file but the program's own (its clipboard and the screen under a pop-up),
// with its size in bytes and when it was last written.
const ownfiles = ['ccp.dat', 'ta~temp.dat'];
export function kept() {
  return FS.readdir(folder).filter((name) => !ownfiles.includes(name)).map(function (name) {
    const s = FS.stat(folder + '/' + name);
    return { name, size: s.size, time: s.mtime, regular: FS.isFile(s.mode) };
  }).filter((f) => f.regular).sort((a, b) => b.time - a.time || a.name.localeCompare(b.name));
}

export function readkept(name) {
  return FS.readFile(folder + '/' + name);
}

// A file of the folder taken out for good.
export function remove(name) {
  FS.unlink(folder + '/' + name);
}
