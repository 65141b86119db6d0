// What the screen says, for assistive technology: the program's screen is a
// picture to the browser, so the page reads it out in two live regions. What
// opens over the main screen (a message box, a dialog, a menu) is announced
// as it opens, a line at a time as it changes (a text field's line as it is
// typed), and leaves the page as it closes; the tool chosen, the colour and,
// on F8, where the pointer is and what lies under it, are said politely.
const open = document.getElementById('open');
const said = document.getElementById('said');
const last = { tool: null, colour: null };

function say(text) {
  said.textContent = text;
}

// The lines of what is open: only the lines that changed are written, so
// that only they are read again.
function showopen(lines) {
  const now = lines ? lines.split('\n') : [];
  while (open.children.length > now.length) open.lastChild.remove();
  now.forEach(function (text, i) {
    let line = open.children[i];
    if (!line) {
      line = document.createElement('p');
      open.appendChild(line);
    }
    if (line.textContent !== text) line.textContent = text;
  });
}

// The program's reading of its screen, each time it changed.
export function read(lines, tool, colour) {
  showopen(lines);
  const changed = [];
  if (tool && tool !== last.tool && !lines) changed.push('tool ' + tool);
  last.tool = tool;
  if (!lines) {
    if (last.colour !== null && colour !== last.colour) changed.push('colour ' + colour);
    last.colour = colour;
  }
  if (changed.length) say(changed.join(', '));
}

// The program's text at the heap address at.
function text(at) {
  const heap = Module.HEAPU8;
  let end = at;
  while (heap[end]) end++;
  return new TextDecoder().decode(heap.subarray(at, end));
}

// F8: where the pointer is; true when e was that key.
export function wherekey(e) {
  if (e.key !== 'F8' || e.ctrlKey || e.metaKey || e.altKey) return false;
  e.preventDefault();
  say(text(Module._web_where()));
  return true;
}
