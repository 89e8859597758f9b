// The page's start: the core on this thread for the fields' small steps,
// a worker for the passes, and a scene in the address drawn at once.
ParasurfCore().then((core) => {
  Fields.build(core);
  Surfaces.attach(core);
  ViewInput.attach(core);
  Preview.attach(core);
  Scenes.attach(core);
  Address.attach(core);
  Language.attach(core);
  Passes.newWorker();
  Passes.onFinished = (result, live) => {
    // A number read only in part is said first, as the command line says it
    // before it draws.
    if (result.outcome === 'ok') {
      Message.show(result.warnings.concat(result.notes).join('\n'), '');
    } else {
      Message.show(result.warnings.concat([result.message]).join('\n'), result.place);
      // A drag goes on; a message of a Start shows where to look.
      if (!live && !Surfaces.focusAt(result)) {
        Fields.focusAt(result.field, result.character);
        Layout.messageAt(result.field);
      }
    }
    Scenes.noteView(result);
    // The link holds the last scene that drew: never one that faults.
    if (result.outcome === 'ok') {
      Main.linked = {title: Scenes.title, ...Fields.scene(), ...Surfaces.words(), ...Passes.words()};
      Main.relink();
    }
  };
  document.getElementById('panel').addEventListener('submit', (event) => {
    event.preventDefault();
    ViewInput.rememberHome();
    Layout.showPicture();
    Passes.run();
  });
  document.getElementById('stop').addEventListener('click', Passes.stop);
  // The page writes its address without this event; a link typed or
  // pasted into the address bar raises it.
  window.addEventListener('hashchange', Main.fromAddress);
  Layout.attach();
  Fields.deriveY2();
  ViewInput.rememberHome();
  Help.attach();
  Main.fromAddress();
  document.body.dataset.ready = '1';
});

const Main = {
  // The words of the scene that last drew, which the link holds.
  linked: null,

  // The link of that scene, in the language chosen now.
  relink() {
    if (Main.linked !== null)
      Address.write({...Main.linked, lang: Language.name()});
  },

  // The scene and options in the address, when it holds any, drawn at once.
  fromAddress() {
    const entries = Address.read();
    if (Object.keys(entries).length === 0)
      return;
    const link = Address.scene(entries);
    // A bad link typed over the page leaves the fields as they were.
    if (!link.ok) {
      Message.show(link.message, '');
      return;
    }
    // A link names only what differs from the defaults; the rest are these.
    Fields.fill(Fields.defaults());
    Language.use(link.lang);
    document.getElementById('exact').checked = link.exact;
    document.getElementById('skip').checked = link.skip;
    document.getElementById('axes').checked = link.axes;
    const antialias = document.getElementById('antialias');
    antialias.value = String(link.antialias);
    if (antialias.value === '')
      antialias.value = '1';  // a factor the menu does not offer
    document.getElementById('grid-r').value = link.gridR;
    document.getElementById('grid-s').value = link.gridS;
    Message.show('', '');
    Scenes.use(link);
  },
};
