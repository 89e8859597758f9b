// Scenes in and out: the gallery, opening a scene file (the chooser, or a
// file dropped on the page), saving one as a download, and the picture as
// PNG with the canvas's own pixels.
const Scenes = {
  title: '',

  attach(core) {
    Scenes.core = {
      read: core.cwrap('PsReadScene', 'string', ['string', 'string']),
      write: core.cwrap('PsWriteScene', 'string', ['string', 'string', 'string']),
      examples: core.cwrap('PsExamples', 'string', []),
      fileStem: core.cwrap('PsFileStem', 'string', ['string']),
    };
    Scenes.examples = JSON.parse(Scenes.core.examples());
    const menu = document.getElementById('examples');
    for (const example of Scenes.examples) {
      const option = document.createElement('option');
      option.value = example.name;
      option.textContent = example.title ? example.name + ' — ' + example.title : example.name;
      menu.append(option);
    }
    menu.addEventListener('change', () => {
      const example = Scenes.examples.find((each) => each.name === menu.value);
      menu.value = '';
      if (example)
        Scenes.use(example);
    });
    const chooser = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      if (chooser.files.length > 0)
        Scenes.open(chooser.files[0]);
      chooser.value = '';
    });
    // An example's title names its formulas: changing them ends it.
    for (const name of ['fx', 'fy', 'fz'])
      Fields.input(name).addEventListener('input', () => { Scenes.title = ''; });
    document.getElementById('save').addEventListener('click', Scenes.save);
    document.getElementById('save-png').addEventListener('click', Scenes.savePicture);
    Scenes.acceptDrops();
  },

  // A scene ({fields, title, colour, first, surfaces}) into the panel, drawn at once, as the
  // command line draws a scene: not when its window faults. Its view is
  // where Home goes back to.
  use(scene) {
    Scenes.title = scene.title;
    document.getElementById('colour').value = scene.colour;
    Surfaces.use(scene);
    if (Fields.fill(scene.fields) === null) {
      ViewInput.rememberHome();
      Passes.run();
    }
  },

  // The text of a scene file: its fields and drawn, or its message.
  fromText(text, fileName) {
    const scene = JSON.parse(Scenes.core.read(text, fileName));
    if (!scene.ok) {
      Message.show(scene.message, '');
      return false;
    }
    Scenes.use(scene);
    return true;
  },

  open(file) {
    file.text().then((text) => Scenes.fromText(text, file.name),
                     (error) => Message.show(file.name + ': ' + error.message, ''));
  },

  acceptDrops() {
    const body = document.body;
    body.addEventListener('dragover', (event) => {
      event.preventDefault();
      body.classList.add('dropping');
    });
    body.addEventListener('dragleave', () => body.classList.remove('dropping'));
    body.addEventListener('drop', (event) => {
      event.preventDefault();
      body.classList.remove('dropping');
      if (event.dataTransfer.files.length > 0)
        Scenes.open(event.dataTransfer.files[0]);
    });
  },

  download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },

  // The view that last drew, and the one whose pass faulted in a view
  // field (as a drag that ends at a vertical angle of 0): as JSON states.
  drawnView: null,
  faultedView: null,
  noteView(result) {
    if (result.outcome === 'ok') {
      Scenes.drawnView = ViewInput.state();
      Scenes.faultedView = null;
    } else if (result.outcome === 'fault' && Fields.list[result.field] &&
               ViewInput.viewFields.includes(Fields.list[result.field].name)) {
      Scenes.faultedView = ViewInput.state();
    }
  },

  // The fields a saved scene holds: a view that faults is saved as the
  // last view that drew.
  savedFields() {
    const fields = Fields.scene();
    if (Scenes.faultedView === null || Scenes.drawnView === null || ViewInput.state() !== Scenes.faultedView)
      return fields;
    const drawn = JSON.parse(Scenes.drawnView);
    ViewInput.viewFields.forEach((name, i) => {
      if (name in fields)
        fields[name] = drawn[i];
    });
    return fields;
  },

  // A file name of the scene's title, as the desktop proposes it, or
  // `fallback` when there is no title.
  fileName(ending, fallback) {
    const stem = Scenes.core.fileStem(Scenes.title);
    return stem === '' ? fallback : stem + ending;
  },

  save() {
    const written = JSON.parse(Scenes.core.write(JSON.stringify({...Scenes.savedFields(), ...Surfaces.words()}),
                                                 Scenes.title,
                                                 document.getElementById('colour').value));
    if (!written.ok) {
      Message.show(written.message, '');
      return;
    }
    Scenes.download(new Blob([written.text], {type: 'application/json'}),
                    Scenes.fileName('.parasurf.json', 'scene.parasurf.json'));
  },

  savePicture() {
    const name = Scenes.fileName('.png', 'parasurf.png');
    document.getElementById('view').toBlob((blob) => Scenes.download(blob, name), 'image/png');
  },
};
