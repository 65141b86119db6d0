// The bar fitted to the page's width: the commands in one row beside undo,
// redo and room for the status line where they fit, else folded behind
// Menu, which opens them as a list over the screen. However many commands the bar
// holds, it never runs past the edge of the page.
const bar = document.getElementById('bar');
const menu = document.getElementById('menu');
const commands = document.getElementById('commands');
const steps = document.getElementById('steps');
const status = document.getElementById('status');

function show(open) {
  bar.classList.toggle('open', open);
  menu.setAttribute('aria-expanded', String(open));
}

function refold() {
  const open = bar.classList.contains('open');
  bar.classList.remove('folded');
  const style = getComputedStyle(bar);
  const room = bar.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const gap = parseFloat(style.columnGap);
  const needed = commands.scrollWidth + gap + steps.scrollWidth + gap + parseFloat(getComputedStyle(status).minWidth);
  const folded = needed > room;
  bar.classList.toggle('folded', folded);
  show(folded && open);
}

// The list closes once a command of it has been chosen.
export function chosen() {
  show(false);
}

export function fold() {
  menu.addEventListener('click', function () { show(!bar.classList.contains('open')); });
  document.addEventListener('pointerdown', function (e) {
    if (bar.classList.contains('open') && !bar.contains(e.target)) show(false);
  });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && bar.classList.contains('open')) {
      show(false);
      menu.focus();
      e.stopImmediatePropagation();
    }
  }, true);
  new ResizeObserver(refold).observe(bar);
  refold();
}
