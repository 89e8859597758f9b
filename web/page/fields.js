// The sixteen fields: built from the core's field table (names are the scene
// keys, labels and defaults the panel's), read and written as one object.
const Fields = {
  core: null,
  list: [],  // [{name, label, value, window}] in the panel's order
  window: [],  // the names of the window fields: x from, x to, y from, then the derived y to

  build(core) {
    Fields.core = {
      table: core.cwrap('PsFields', 'string', []),
      setY2: core.cwrap('PsSetY2', 'string', ['string', 'string', 'string', 'number', 'number']),
    };
    Fields.list = JSON.parse(Fields.core.table());
    Fields.window = Fields.list.filter(field => field.window).map(field => field.name);
    const box = document.getElementById('fields');
    for (const field of Fields.list) {
      const label = document.createElement('label');
      label.textContent = field.label;
      label.htmlFor = 'field-' + field.name;
      const input = document.createElement('input');
      input.id = 'field-' + field.name;
      input.name = field.name;
      input.value = field.value;
      input.spellcheck = false;
      if (field.name === 'y2') {
        // Derived from the window fields and the picture's shape, as the
        // desktop's greyed field: what is drawn is what a link and a saved
        // scene hold.
        input.readOnly = true;
        input.tabIndex = -1;
        input.title = 'Derived from x = from, x = to, y = from and the picture\'s shape';
      }
      box.append(label, input);
    }
    // Leaving a window field derives y to from the picture's shape.
    for (const name of Fields.typedWindow())
      Fields.input(name).addEventListener('change', () => Fields.deriveY2());
  },

  // The window fields that y to is derived from.
  typedWindow() {
    return Fields.window.slice(0, -1);
  },
  input(name) {
    return document.querySelector('#fields input[name="' + name + '"]');
  },
  get(name) {
    return Fields.input(name).value;
  },
  set(name, text) {
    const input = Fields.input(name);
    if (input.value === text)
      return false;
    input.value = text;
    return true;
  },
  // Every field's text by name, y2 included.
  all() {
    const texts = {};
    for (const field of Fields.list)
      texts[field.name] = Fields.get(field.name);
    return texts;
  },
  // The scene's fields: all but the derived y limit.
  scene() {
    const texts = Fields.all();
    delete texts.y2;
    return texts;
  },
  // Sets the scene's fields given (the rest keep their texts) and derives y
  // to; the fault's report when that faults.
  fill(texts) {
    for (const field of Fields.list)
      if (field.name !== 'y2' && typeof texts[field.name] === 'string')
        Fields.set(field.name, texts[field.name]);
    return Fields.deriveY2();
  },
  defaults() {
    const texts = {};
    for (const field of Fields.list)
      texts[field.name] = field.value;
    return texts;
  },
  // Returns the fault's report when the window fields fault (y to then
  // keeps its text), after showing it as the desktop's error box would.
  deriveY2() {
    const canvas = document.getElementById('view');
    const y2 = JSON.parse(Fields.core.setY2(...Fields.typedWindow().map(Fields.get), canvas.width, canvas.height));
    if (y2.fault !== undefined) {
      Message.show(y2.fault, y2.place);
      return y2.fault;
    }
    Fields.set('y2', y2[0]);
    return null;
  },

  // Focuses a field with the cursor at a character, counted in the bytes of
  // the text as UTF-8 (as the core counts it).
  focusAt(index, character) {
    const field = Fields.list[index];
    if (!field)
      return;
    Fields.focusInput(Fields.input(field.name), character);
  },
  focusInput(input, character) {
    input.focus();
    if (character < 0)
      return;
    const text = input.value, encoder = new TextEncoder();
    let at = 0, bytes = 0;
    while (at < text.length && bytes < character) {
      const point = text.codePointAt(at);
      const step = point > 0xffff ? 2 : 1;
      bytes += encoder.encode(text.slice(at, at + step)).length;
      at += step;
    }
    input.setSelectionRange(at, at);
    Layout.caretInSight(input);
  },
};
