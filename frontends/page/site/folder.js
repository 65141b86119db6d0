// The program's folder, its current directory, and the state folder where
// recovery pictures go (XDG_STATE_HOME), both kept in the browser's
// IndexedDB in IDBFS's own form and read back whole before the program
// starts. After that each file is kept by itself as it changes, so that a
// tab never writes back, or takes away, another tab's files: a file the
// program puts in place is kept before the program goes on, which fails
// the save when the browser refuses it; a file renamed or deleted is kept
// so as soon as the program gives the browser its turn. The program finds
// its data beside its executable, as once installed.
import { say } from './state.js';

const folder = '/pictures';                          // the program's current directory
const state = '/state';                              // XDG_STATE_HOME
const install = '/tavrin';                           // where the program and its data seem to be installed
const namemax = 29;                                  // the longest name the program's dialogs take
export const largestfile = 16 << 20;                 // the largest file put in from the computer

const storing = { pending: 0, waiters: [], placed: new Set() };  // changes the browser has yet to keep

// The path as IDBFS keys it: absolute, without . or .. parts.
function absolute(path) {
  const parts = [];
  const whole = String(path).startsWith('/') ? String(path) : FS.cwd() + '/' + path;
  for (const part of whole.split('/')) {
    if (part === '..') parts.pop();
    else if (part && part !== '.') parts.push(part);
  }
  return '/' + parts.join('/');
}

function mountof(path) {
  return [folder, state].find((m) => path === m || path.startsWith(m + '/'));
}

function settled() {
  if (--storing.pending > 0) return;
  storing.waiters.splice(0).forEach(function (w) { w(); });
}

// The folders between the mount and path, as IDBFS keeps them, so that the
// path can be made again when the folder is read back.
function folders(mount, path) {
  const above = [];
  for (let at = path.lastIndexOf('/'); at > mount.length; at = path.lastIndexOf('/', at - 1)) {
    const dir = path.slice(0, at);
    above.unshift([dir, { timestamp: new Date(), mode: FS.stat(dir).mode }]);
  }
  return above;
}

// One change in the browser's storage: the entry for path put (entry), with
// the folders it lies in, or deleted (null); done(true) once the browser has
// it, done(false) if not.
function change(path, entry, done) {
  const mount = mountof(path);
  if (!mount) return done(true);
  storing.pending++;
  const finish = function (ok, error) {
    settled();
    done(ok, error);
  };
  IDBFS.getDB(mount, function (error, db) {
    if (error) return finish(false, error);
    try {
      const t = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const files = t.objectStore(IDBFS.DB_STORE_NAME);
      if (entry) {
        for (const [dir, folder] of folders(mount, path)) files.put(folder, dir);
        files.put(entry, path);
      } else {
        files.delete(path);
      }
      t.oncomplete = function () { finish(true); };
      t.onabort = function () { finish(false, t.error); };
    } catch (e) {
      finish(false, e);
    }
  });
}

function entryof(path) {
  const stat = FS.stat(path);
  return { timestamp: new Date(), mode: stat.mode, contents: FS.readFile(path) };
}

function told(what) {
  return function (ok, error) {
    if (!ok) say('The browser did not keep ' + what + ': ' + (error && error.name ? error.name : error));
  };
}

// A file the program puts in place: written whole, it is kept under the
// name it is to take before the program renames it there.
export function store(written, target, done) {
  const to = absolute(target);
  let entry;
  try {
    entry = entryof(absolute(written));
  } catch (e) {
    return done(false);
  }
  change(to, entry, function (ok, error) {
    if (ok) storing.placed.add(to);
    else told(to)(ok, error);
    done(ok);
  });
}

// Resolves once every change so far is kept.
export function flushed() {
  return new Promise(function (resolve) {
    if (storing.pending === 0) return resolve();
    storing.waiters.push(resolve);
  });
}

function watch(name, after) {
  const original = FS[name];
  FS[name] = function () {
    const result = original.apply(FS, arguments);
    after.apply(null, Array.from(arguments).map(absolute));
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
  for (const mount of [folder, state]) {
    FS.mkdir(mount);
    FS.mount(IDBFS, {}, mount);
  }
  FS.chdir(folder);
  ENV.XDG_STATE_HOME = state;
  watch('rename', function (from, to) {
    change(from, null, told(from));
    if (!storing.placed.delete(to)) change(to, entryof(to), told(to));
  });
  watch('unlink', function (path) { change(path, null, told(path)); });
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

// A file from the computer put into the folder beside those there, once the
// browser keeps it: done(name) with the name it got, or done(null) if the
// browser refused it, when it is not left in the folder either.
export function putin(name, bytes, done) {
  const given = dosname(name);
  const path = folder + '/' + given;
  FS.writeFile(path, bytes);
  change(path, entryof(path), function (ok, error) {
    if (ok) return done(given);
    FS.unlink(path);
    told(given)(ok, error);
    done(null);
  });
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
