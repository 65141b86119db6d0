// The bar fitted to the page's width: the commands in one row, in their
// order, beside undo, redo and room for the status line; those that do not
// fit fold, from the last, behind Menu, which opens them as a list over the
// screen. However many commands the bar holds, it never runs past the edge
// of the page, and every command is in the row or in the list.
const bar = document.getElementById('bar');
const menu = document.getElementById('menu');
const commands = document.getElementById('commands');
const more = document.getElementById('more');
const steps = document.getElementById('steps');
const status = document.getElementById('status');

// The commands in the bar's order; the hidden file inputs stay where they are.
const order = Array.from(commands.children).filter((c) => !c.hidden);

function show(open) {
  bar.classList.toggle('open', open);
  menu.setAttribute('aria-expanded', String(open));
}

function refold() {
  const open = bar.classList.contains('open');
  commands.append(...order);
  bar.classList.remove('folded');
  const style = getComputedStyle(bar);
  const room = bar.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const gap = parseFloat(style.columnGap);
  const statusroom = parseFloat(getComputedStyle(status).minWidth);
  const needed = () => commands.scrollWidth + gap + (bar.classList.contains('folded') ? menu.offsetWidth + gap : 0)
    + steps.scrollWidth + gap + statusroom;
  if (needed() > room) {
    bar.classList.add('folded');
    for (let i = order.length - 1; i >= 0 && needed() > room; i--) more.prepend(order[i]);
  }
  show(bar.classList.contains('folded') && open);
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
