// The surfaces drawn with the fields' one: a list under the fields, each
// surface a small box of its own fields (title, three formulas, two ranges,
// colouring and side colours) with buttons to move it up or down or remove
// it. The boxes stack one under another, so a narrow screen shows them whole.
// A surface is kept as a scene file keeps it: {title, fx, fy, fz, r1, r2,
// s1, s2, colour, front, back}, every value a text.
const Surfaces = {
  list: [],
  // The first surface's own title and side colours: no field shows them,
  // but a scene or link that has them keeps them.
  first: {},
  // At most this many surfaces, the fields' one among them; from the core.
  most: 8,
  // A new surface's texts, and the side colours' defaults.
  blank: {},

  attach(core) {
    const limits = JSON.parse(core.cwrap('PsSurfaceDefaults', 'string', [])());
    Surfaces.most = limits.most;
    Surfaces.blank = limits.surface;
    document.getElementById('add-surface').addEventListener('click', () => {
      if (Surfaces.list.length + 1 >= Surfaces.most)
        return;
      Surfaces.list.push({...Surfaces.blank});
      Surfaces.show();
      Surfaces.input(Surfaces.list.length - 1, 'fx').focus();
    });
  },

  // Shows the list afresh; typing goes straight into its surface.
  show() {
    const box = document.getElementById('surface-list');
    box.replaceChildren(...Surfaces.list.map((surface, index) => Surfaces.box(surface, index)));
    document.getElementById('add-surface').disabled = Surfaces.list.length + 1 >= Surfaces.most;
  },

  box(surface, index) {
    const box = document.createElement('fieldset');
    box.className = 'surface';
    box.dataset.index = String(index);
    const legend = document.createElement('legend');
    legend.textContent = 'Surface ' + (index + 2) + ' ';
    for (const [text, title, step] of [['↑', 'Move up', -1], ['↓', 'Move down', 1], ['✕', 'Remove', 0]]) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.title = title;
      button.name = step === 0 ? 'remove' : step < 0 ? 'up' : 'down';
      button.disabled = step !== 0 && (index + step < 0 || index + step >= Surfaces.list.length);
      button.addEventListener('click', () => Surfaces.step(index, step));
      legend.append(button);
    }
    box.append(legend);
    const row = (label, ...inputs) => {
      const caption = document.createElement('label');
      caption.textContent = label;
      caption.htmlFor = inputs[0].id;
      const cell = document.createElement('span');
      cell.append(...inputs);
      box.append(caption, cell);
    };
    const field = (key, type = 'text') => {
      const input = document.createElement(type === 'select' ? 'select' : 'input');
      if (type === 'select') {
        for (const name of ['sides', 'height', 'r', 's'])
          input.append(new Option(name, name));
      } else {
        input.type = type;
        input.spellcheck = false;
      }
      input.id = 'surface-' + index + '-' + key;
      input.name = key;
      input.value = surface[key];
      input.addEventListener(type === 'select' || type === 'color' ? 'change' : 'input', () => {
        surface[key] = input.value;
      });
      return input;
    };
    row('Title', field('title'));
    for (const [key, label] of [['fx', 'x(r,s)='], ['fy', 'y(r,s)='], ['fz', 'z(r,s)=']])
      row(label, field(key));
    row('r=', field('r1'), field('r2'));
    row('s=', field('s1'), field('s2'));
    const [front, back] = [field('front', 'color'), field('back', 'color')];
    front.title = 'The front side\'s colour, for the colouring by sides';
    back.title = 'The back side\'s colour, for the colouring by sides';
    row('Colour', field('colour', 'select'), front, back);
    return box;
  },

  // Moves the surface at index by step rows, or with step 0 removes it, and
  // draws the picture again.
  step(index, step) {
    if (step === 0) {
      Surfaces.list.splice(index, 1);
    } else {
      const [moved] = Surfaces.list.splice(index, 1);
      Surfaces.list.splice(index + step, 0, moved);
    }
    Surfaces.show();
    Passes.run();
  },

  input(index, key) {
    return document.getElementById('surface-' + index + '-' + key);
  },

  // The scene keys of the further surfaces and of the first one's own title
  // and colours, as words for the core; none of them for a scene of one
  // plain surface.
  words() {
    const words = {...Surfaces.first};
    if (Surfaces.list.length > 0)
      words.surfaces = JSON.stringify(Surfaces.list);
    return words;
  },

  // The surfaces of a scene the core has read ({first, surfaces}).
  use(scene) {
    Surfaces.first = scene.first || {};
    Surfaces.list = (scene.surfaces || []).map((surface) => ({...Surfaces.blank, ...surface}));
    Surfaces.show();
  },

  // Focuses the field of a pass's message ({surface, field, character})
  // when it is in a further surface; false for a place of the fields' own.
  focusAt(place) {
    if (!(place.surface > 0))
      return false;
    const field = Fields.list[place.field];
    const input = field && Surfaces.input(place.surface - 1, field.name);
    if (input)
      Fields.focusInput(input, place.character);
    return true;
  },
};
