// The page's start: the core on this thread for the fields' small steps,
// a worker for the passes, and a scene in the address drawn at once.
ParasurfCore().then((core) => {
  Fields.build(core);
  ViewInput.attach(core);
  Scenes.attach(core);
  Passes.newWorker();
  Passes.onFinished = (result, live) => {
    if (result.outcome === 'ok') {
      Message.show(result.notes.join('\n'), '');
    } else {
      Message.show(result.message, result.place);
      // A drag goes on; a message of a Start shows where to look.
      if (!live)
        Fields.focusAt(result.field, result.character);
    }
    const scene = Scenes.title ? {title: Scenes.title, ...Fields.scene()} : Fields.scene();
    const colour = document.getElementById('colour').value;
    Address.write(colour === 'sides' ? scene : {...scene, colour}, Passes.options());
  };
  document.getElementById('panel').addEventListener('submit', (event) => {
    event.preventDefault();
    ViewInput.rememberHome();
    Passes.run();
  });
  document.getElementById('stop').addEventListener('click', Passes.stop);
  // The page writes its address without this event; a link typed or
  // pasted into the address bar raises it.
  window.addEventListener('hashchange', Main.fromAddress);
  Fields.deriveY2();
  ViewInput.rememberHome();
  Help.attach();
  Main.fromAddress();
  document.body.dataset.ready = '1';
});

const Main = {
  // The scene and options in the address, when it holds any, drawn at once.
  fromAddress() {
    const entries = Address.read();
    if (Object.keys(entries).length === 0)
      return;
    document.getElementById('exact').checked = entries.hidden === 'exact';
    document.getElementById('skip').checked = entries.skip === '1';
    document.getElementById('antialias').value = ['2', '4'].includes(entries.antialias) ? entries.antialias : '1';
    const grid = /^(\d+)x(\d+)$/.exec(entries.grid || '80x20');
    if (grid) {
      document.getElementById('grid-r').value = grid[1];
      document.getElementById('grid-s').value = grid[2];
    }
    // A link names only what differs from the defaults; the rest are these.
    Fields.fill(Fields.defaults());
    Message.show('', '');
    Scenes.fromText(Address.sceneText(entries), 'the link');
  },
};
