// Pictures: the list of the pictures kept in this browser, newest first,
// with their size and when they were saved; each opened as File > Open
// opens its name, downloaded as the file it is (a PNG or Tavrin's own
// format), or deleted after one question.
import { kept, readkept, remove } from './folder.js';
import { openkept } from './opening.js';
import { download } from './picture.js';
import { say } from './state.js';

const dialog = document.getElementById('list');
const items = document.getElementById('listitems');
const empty = document.getElementById('listempty');

function size(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  const kb = bytes / 1024;
  return kb < 1024 ? `${kb < 10 ? kb.toFixed(1) : Math.round(kb)} KB` : `${(kb / 1024).toFixed(1)} MB`;
}

function when(time) {
  return new Date(time).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
}

function button(label, action) {
  const b = document.createElement('button');
  b.textContent = label;
  b.onclick = action;
  return b;
}

function part(item, kind, ...content) {
  const span = document.createElement('span');
  span.className = kind;
  span.append(...content);
  item.append(span);
}

// Delete asks once, beside the picture's name.
function confirming(item, name) {
  const actions = item.querySelector('.do');
  actions.replaceChildren(`Delete ${name} for good?`,
    button('Delete', function () {
      remove(name);
      say(`Deleted ${name} from this browser`);
      fill();
    }),
    button('Keep', fill));
  actions.querySelector('button').focus();
}

function fill() {
  const files = kept();
  empty.hidden = files.length > 0;
  items.replaceChildren();
  for (const f of files) {
    const item = document.createElement('li');
    item.dataset.name = f.name;
    part(item, 'name', f.name);
    part(item, 'size', size(f.size));
    part(item, 'when', when(f.time));
    const png = /\.png$/i.test(f.name);
    part(item, 'do',
      button('Open', function () {
        dialog.close();
        openkept(f.name);
      }),
      button(png ? 'Download PNG' : 'Download .dat', function () {
        download(readkept(f.name), f.name);
        say(`Downloading ${f.name}`);
      }),
      button('Delete', function () { confirming(item, f.name); }));
    items.append(item);
  }
}

export function showlist() {
  fill();
  dialog.showModal();
}

export function listing() {
  document.getElementById('listclose').onclick = function () { dialog.close(); };
}
