// The page on any screen: the picture drawn at the size that fits the width
// (as the command line's --size draws any size, so what is shown and saved
// is its picture at that size), the hint over the blank picture, a message
// beside the field it names, and the view's keys wherever the page has the
// focus but in a field being typed in.
const Layout = {
  side: 0,  // the picture's side as the page was written: the widest it draws

  attach() {
    const canvas = document.getElementById('view');
    Layout.side = canvas.width;
    Layout.fit();
    let timer = 0;
    window.addEventListener('resize', () => {
      clearTimeout(timer);
      timer = setTimeout(Layout.refit, 100);
    });
    document.addEventListener('keydown', (event) => {
      if (event.defaultPrevented || event.target === canvas || Layout.typing(event.target))
        return;
      ViewInput.key(event);
    });
  },

  // True when the keys belong to what has the focus: a field, a menu.
  typing(target) {
    return target instanceof Element && target.closest('input, select, textarea, [contenteditable]') !== null;
  },

  // Sizes the picture to the room the screen gives it, at most its own
  // side, square as ever; true when its size changed.
  fit() {
    const canvas = document.getElementById('view');
    const margins = getComputedStyle(document.body);
    const border = canvas.offsetWidth - canvas.clientWidth;
    const room = document.documentElement.clientWidth - parseFloat(margins.marginLeft) -
                 parseFloat(margins.marginRight) - border;
    const side = Math.max(16, Math.min(Layout.side, Math.floor(room)));
    const picture = document.getElementById('picture');
    const wide = side === Layout.side;
    // The widest picture keeps the sizes the style sheet gives it.
    canvas.style.width = canvas.style.height = wide ? '' : side + 'px';
    picture.style.width = wide ? '' : side + border + 'px';
    const main = document.querySelector('main'), panel = document.getElementById('panel');
    const gap = parseFloat(getComputedStyle(main).columnGap) || 0;
    document.body.classList.toggle('folded', panel.offsetWidth + gap + canvas.offsetWidth > main.clientWidth);
    Layout.placeHint();
    if (side === canvas.width)
      return false;
    canvas.width = canvas.height = side;
    return true;
  },

  // A new size draws the picture shown again at that size.
  refit() {
    if (!Layout.fit())
      return;
    Fields.deriveY2();
    if (document.getElementById('view').dataset.passes !== '0')
      Passes.run();
  },

  // Start on a screen where the fields lie under the picture brings the
  // picture into sight.
  showPicture() {
    if (document.body.classList.contains('folded'))
      document.getElementById('view').scrollIntoView({block: 'nearest'});
  },

  // The hint lies over the picture while it is blank (the style sheet hides
  // it once a pass has drawn).
  placeHint() {
    const canvas = document.getElementById('view'), hint = document.getElementById('hint');
    hint.style.left = canvas.offsetLeft + 'px';
    hint.style.top = canvas.offsetTop + 'px';
    hint.style.width = canvas.offsetWidth + 'px';
    hint.style.height = canvas.offsetHeight + 'px';
  },

  // The message line goes under the field it names, in sight, with the
  // field's cursor; messages of no field stay under the picture.
  messageAt(index) {
    const field = Fields.list[index];
    if (!field)
      return;
    const message = document.getElementById('message');
    Fields.input(field.name).after(message);
    message.classList.add('at-field');
    message.scrollIntoView({block: 'nearest'});
  },
  messageHome() {
    const message = document.getElementById('message');
    if (message.classList.contains('at-field')) {
      message.classList.remove('at-field');
      document.getElementById('progress').after(message);
    }
  },

  // Scrolls a field's text so that its cursor is in sight.
  caretInSight(input) {
    const style = getComputedStyle(input);
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = style.font;
    const before = measure.measureText(input.value.slice(0, input.selectionStart)).width;
    const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (before < input.scrollLeft || before > input.scrollLeft + room)
      input.scrollLeft = Math.max(0, before - room / 2);
  },
};
