// The passes: one at a time in a Web Worker, as the desktop's runner does
// beside its windows. A request while a pass runs becomes one more pass
// after it, on the fields as they then read; Stop (or Esc) ends the worker,
// keeps the picture shown and starts a fresh worker for the next pass.
const Passes = {
  worker: null,
  running: null,    // the pass under way: {id, live}
  pending: null,    // {live}: one more pass once this one ends
  nextId: 1,
  progressTimer: 0,
  onFinished: null, // told of each finished pass: (result, live)

  newWorker() {
    const source = document.getElementById('core').textContent + '\n' +
                   document.getElementById('worker-js').textContent;
    const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    Passes.worker = new Worker(url);
    URL.revokeObjectURL(url);
    Passes.worker.onmessage = Passes.answer;
  },

  // The options as the core's words, the command line's option names
  // without their dashes; the core reads and checks them.
  words() {
    const value = (id) => document.getElementById(id).value;
    return {
      hidden: document.getElementById('exact').checked ? 'exact' : 'painter',
      'skip-undefined': document.getElementById('skip').checked ? '1' : '0',
      axes: document.getElementById('axes').checked ? '1' : '0',
      grid: value('grid-r') + 'x' + value('grid-s'),
      antialias: value('antialias'),
      colour: value('colour'),
    };
  },

  // Draws the fields as they read now; `live` marks a frame of a drag,
  // which keeps the last good picture when it ends with a message.
  run(live = false) {
    if (Passes.running) {
      Passes.pending = {live: live && (!Passes.pending || Passes.pending.live)};
      return;
    }
    const canvas = document.getElementById('view');
    const request = {
      words: {title: Scenes.title, ...Fields.scene(), ...Surfaces.words(), ...Passes.words()}, y2: Fields.get('y2'),
      width: canvas.width, height: canvas.height,
    };
    Passes.running = {id: Passes.nextId++, live};
    document.getElementById('stop').disabled = false;
    // Only a pass that takes a while shows how far it has got.
    Passes.progressTimer = setTimeout(() => Passes.showProgress(0), 250);
    Passes.worker.postMessage({id: Passes.running.id, request});
  },

  answer(event) {
    const data = event.data;
    if (data.progress !== undefined) {
      if (Passes.progressTimer === 0)
        Passes.showProgress(data.progress);
      return;
    }
    if (!Passes.running || data.id !== Passes.running.id)
      return;
    const live = Passes.running.live;
    Passes.ended();
    const result = data.result;
    if (result.outcome !== 'memory')
      Preview.keep(data);
    // A pass that ran out of memory sends no picture: the one shown stays;
    // nor does one whose view previews have since left.
    if ((result.outcome === 'ok' || (!live && result.outcome !== 'memory')) && !Preview.waiting()) {
      Frame.show(document.getElementById('view'), data);
      Preview.counted();
    }
    if (result.restart) {
      Passes.worker.terminate();
      Passes.newWorker();
    }
    if (Passes.onFinished)
      Passes.onFinished(result, live);
    const canvas = document.getElementById('view');
    // How long the page took from its opening to its first picture, and the
    // last pass alone, for the benchmarks.
    if (canvas.dataset.passes === '0')
      canvas.dataset.firstPicture = performance.now().toFixed(1);
    canvas.dataset.passMilliseconds = data.milliseconds.toFixed(2);
    canvas.dataset.passes = String(Number(canvas.dataset.passes) + 1);
    Passes.next();
  },

  stop() {
    if (!Passes.running)
      return;
    Passes.worker.terminate();
    Passes.newWorker();
    Passes.ended();
    Passes.pending = null;
    Preview.stop();
    Message.show('Stopped.', '');
  },

  ended() {
    clearTimeout(Passes.progressTimer);
    Passes.progressTimer = 0;
    Passes.running = null;
    document.getElementById('stop').disabled = true;
    document.getElementById('progress').textContent = '';
  },

  next() {
    if (!Passes.pending)
      return;
    const live = Passes.pending.live;
    Passes.pending = null;
    Passes.run(live);
  },

  showProgress(percent) {
    Passes.progressTimer = 0;
    document.getElementById('progress').textContent = 'Drawing… ' + percent + '%  (Esc stops)';
  },
};

// The line under the picture: a message and its place, or a note.
const Message = {
  // The text in the page's language; the place lines are the same in both.
  show(text, place) {
    Message.shown = {text, place};
    Layout.messageHome();
    Message.again();
  },

  // The message shown said again, after the language changed.
  again() {
    const {text, place} = Message.shown;
    const said = Language.said(text);
    document.getElementById('message').textContent = place ? said + '\n' + place : said;
  },

  shown: {text: '', place: ''},
};
