// The picture as an instrument, as the desktop's view window: a drag turns
// the view (with Shift, the light), the wheel zooms, Ctrl+wheel and Page Up /
// Page Down move the eye, the arrows turn by 5 degrees (with Shift, the
// light), Home goes back to the view of the last Start or opened scene,
// Ctrl+Z and Ctrl+Shift+Z undo and redo, Esc stops. Every change goes into
// the fields first, with the core's own steps and history, and every frame
// is the pass on the fields as they read.
const ViewInput = {
  drag: null,  // {light, x, y, horizontal, vertical, from}
  viewFields: [],  // the names of the fields a view's state holds, in the core's order

  attach(core) {
    ViewInput.core = {
      turn: core.cwrap('PsTurn', 'string', ['string', 'string', 'number', 'number', 'number', 'number']),
      moveEye: core.cwrap('PsMoveEye', 'string', ['string', 'number']),
      zoom: core.cwrap('PsZoom', 'string', ['string', 'string', 'string', 'string', 'number']),
      rememberHome: core.cwrap('PsRememberHome', null, ['string']),
      changed: core.cwrap('PsViewChanged', null, ['string', 'string']),
      undo: core.cwrap('PsUndo', 'string', ['string']),
      redo: core.cwrap('PsRedo', 'string', ['string']),
      goHome: core.cwrap('PsGoHome', 'string', ['string']),
      wheelZoom: core.cwrap('PsWheelZoom', 'string', ['string', 'string', 'string', 'string', 'number']),
      wheelEye: core.cwrap('PsWheelEye', 'string', ['string', 'number']),
      pinch: core.cwrap('PsPinch', 'string',
                            ['string', 'string', 'string', 'string', 'number', 'number', 'number', 'number', 'number']),
    };
    ViewInput.viewFields = JSON.parse(core.cwrap('PsViewFields', 'string', [])());
    const canvas = document.getElementById('view');
    canvas.addEventListener('pointerdown', ViewInput.press);
    canvas.addEventListener('pointermove', ViewInput.move);
    canvas.addEventListener('pointerup', ViewInput.release);
    canvas.addEventListener('pointercancel', ViewInput.release);
    canvas.addEventListener('wheel', ViewInput.wheel, {passive: false});
    canvas.addEventListener('keydown', ViewInput.key);
    // A key let go after its repeats: the exact picture at once.
    canvas.addEventListener('keyup', Preview.settle);
    // Fingers on the picture turn and zoom it rather than scroll the page.
    canvas.style.touchAction = 'none';
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape')
        Passes.stop();
    });
  },

  // The pointer in the picture's own pixels, inside the canvas's border.
  point(event) {
    const canvas = document.getElementById('view');
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.round((event.clientX - box.left - canvas.clientLeft) * canvas.width / canvas.clientWidth),
      y: Math.round((event.clientY - box.top - canvas.clientTop) * canvas.height / canvas.clientHeight),
    };
  },

  press(event) {
    if (event.button !== 0 || Touch.press(event))
      return;
    event.preventDefault();
    try {
      event.target.setPointerCapture(event.pointerId);  // the drag goes on outside the picture
    } catch (error) {
      // a pointer the browser no longer knows: the drag works inside the picture
    }
    event.target.focus();
    const light = event.shiftKey, at = ViewInput.point(event);
    ViewInput.drag = {
      light, x: at.x, y: at.y,
      horizontal: Fields.get(light ? 'light-alpha' : 'alpha'),
      vertical: Fields.get(light ? 'light-beta' : 'beta'),
      from: ViewInput.state(),
    };
  },
  move(event) {
    const drag = ViewInput.drag;
    if (Touch.move(event) || !drag)
      return;
    const at = ViewInput.point(event);
    if (ViewInput.turn(drag.light, drag.horizontal, drag.vertical, at.x - drag.x, at.y - drag.y, false))
      Preview.moved(true);
  },
  release(event) {
    if (Touch.release(event) || !ViewInput.drag)
      return;
    ViewInput.move(event);
    ViewInput.endDrag();
  },
  // A whole drag is one step back; its exact picture follows at once.
  endDrag() {
    ViewInput.core.changed(ViewInput.drag.from, ViewInput.state());
    ViewInput.drag = null;
    Preview.settle();
  },

  wheel(event) {
    event.preventDefault();
    // A notch is 100 pixels of scrolling in Chromium, 3 lines elsewhere;
    // up is a positive notch, as Qt counts it.
    const notches = -event.deltaY / (event.deltaMode === 1 ? 3 : 100);
    if (notches === 0)
      return;
    const before = ViewInput.state();
    // The core adds up a run of wheel events, so a fine wheel's many small
    // ones zoom as far as one notch of their sum.
    const changed = event.ctrlKey ? ViewInput.moveEye(notches, ViewInput.core.wheelEye)
                                  : ViewInput.zoom(notches, ViewInput.core.wheelZoom);
    if (changed) {
      ViewInput.core.changed(before, ViewInput.state());
      Preview.moved();
    }
  },

  key(event) {
    if (event.ctrlKey && event.key.toLowerCase() === 'z') {
      event.preventDefault();
      const now = ViewInput.state();
      ViewInput.goTo(event.shiftKey ? ViewInput.core.redo(now) : ViewInput.core.undo(now));
      return;
    }
    if (event.key === 'Home') {
      event.preventDefault();
      ViewInput.goTo(ViewInput.core.goHome(ViewInput.state()));
      return;
    }
    const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
    const before = ViewInput.state();
    let changed = false;
    if (event.key === 'PageUp' || event.key === 'PageDown')
      changed = ViewInput.moveEye(event.key === 'PageUp' ? 1 : -1);
    else if (steps[event.key]) {
      const light = event.shiftKey;
      changed = ViewInput.turn(light, Fields.get(light ? 'light-alpha' : 'alpha'),
                               Fields.get(light ? 'light-beta' : 'beta'), steps[event.key][0],
                               steps[event.key][1], true);
    } else
      return;
    event.preventDefault();
    if (changed) {
      ViewInput.core.changed(before, ViewInput.state());
      Preview.moved();
    }
  },

  // The texts of the fields a view's state holds, as the core reads a state.
  state() {
    return JSON.stringify(ViewInput.viewFields.map(Fields.get));
  },
  // The fields as they read become what Home goes back to: at Start and
  // when a scene is opened.
  rememberHome() {
    ViewInput.core.rememberHome(ViewInput.state());
  },
  // Goes to a state the history gave (null: none) and draws it.
  goTo(text) {
    const state = JSON.parse(text);
    if (state === null)
      return;
    ViewInput.viewFields.forEach((name, i) => Fields.set(name, state[i]));
    Fields.deriveY2();
    Passes.run();
  },

  // The core's answer, or null after showing its fault as the desktop's
  // error box would.
  answer(text) {
    const value = JSON.parse(text);
    if (value.fault !== undefined) {
      Message.show(value.fault, '');
      return null;
    }
    return value;
  },

  // A drag's turn `across` and `down` pixels from the angles it started
  // at, or with `key`, one arrow key's step from the angles as they are.
  turn(light, horizontal, vertical, across, down, key) {
    const turned = ViewInput.answer(ViewInput.core.turn(horizontal, vertical, across, down, key ? 1 : 0,
                                                        light ? 1 : 0));
    if (!turned)
      return false;
    const first = Fields.set(light ? 'light-alpha' : 'alpha', turned[0]);
    const second = Fields.set(light ? 'light-beta' : 'beta', turned[1]);
    return first || second;
  },
  moveEye(notches, step = ViewInput.core.moveEye) {
    const moved = ViewInput.answer(step(Fields.get('dist'), notches));
    return moved !== null && Fields.set('dist', moved[0]);
  },
  zoom(notches, step = ViewInput.core.zoom) {
    return ViewInput.setWindow(ViewInput.answer(step(...Fields.window.map(Fields.get), notches)));
  },
  // The window fields set to the core's [x from, x to, y from] (null: none),
  // y to derived; whether the window changed.
  setWindow(window) {
    if (!window)
      return false;
    const changed = Fields.typedWindow().map((name, i) => Fields.set(name, window[i]));
    if (!changed.includes(true))
      return false;
    return Fields.deriveY2() === null;
  },
};

// Fingers on the picture: one turns the view as the mouse's drag does; two
// zoom about their centre as they spread or pinch, and drag the light as
// their centre moves. A touch that became two fingers stays a pinch until
// every finger is lifted.
const Touch = {
  fingers: new Map(),  // pointer id -> {x, y} in the picture's pixels
  pinch: null,         // {window, light, distance, centre, from}
  pinched: false,      // this touch has had two fingers

  // A finger down; true when the pinch takes it.
  press(event) {
    if (event.pointerType !== 'touch')
      return false;
    Touch.fingers.set(event.pointerId, ViewInput.point(event));
    if (Touch.fingers.size !== 2)
      return Touch.pinched;
    // The one-finger turn ends where it got to.
    if (ViewInput.drag)
      ViewInput.endDrag();
    try {
      event.target.setPointerCapture(event.pointerId);
    } catch (error) {
      // a pointer the browser no longer knows: the pinch works inside the picture
    }
    const [first, second] = Touch.fingers.values();
    Touch.pinched = true;
    Touch.pinch = {
      window: Fields.window.map(Fields.get),
      light: [Fields.get('light-alpha'), Fields.get('light-beta')],
      distance: Math.hypot(second.x - first.x, second.y - first.y),
      centre: {x: (first.x + second.x) / 2, y: (first.y + second.y) / 2},
      from: ViewInput.state(),
    };
    return true;
  },

  move(event) {
    if (event.pointerType !== 'touch' || !Touch.fingers.has(event.pointerId))
      return false;
    Touch.fingers.set(event.pointerId, ViewInput.point(event));
    const pinch = Touch.pinch;
    if (!pinch)
      return Touch.pinched;
    const [first, second] = Touch.fingers.values();
    const distance = Math.hypot(second.x - first.x, second.y - first.y);
    const centre = {x: (first.x + second.x) / 2, y: (first.y + second.y) / 2};
    const canvas = document.getElementById('view');
    const spread = pinch.distance > 0 && distance > 0 ? distance / pinch.distance : 1;
    const zoomed = ViewInput.setWindow(ViewInput.answer(ViewInput.core.pinch(
      ...pinch.window, spread, pinch.centre.x / canvas.width, pinch.centre.y / canvas.height,
      canvas.width, canvas.height)));
    const lit = ViewInput.turn(true, pinch.light[0], pinch.light[1], Math.round(centre.x - pinch.centre.x),
                               Math.round(centre.y - pinch.centre.y), false);
    if (zoomed || lit)
      Preview.moved();
    return true;
  },

  // A finger lifted; true when it was part of a pinch.
  release(event) {
    if (event.pointerType !== 'touch' || !Touch.fingers.delete(event.pointerId))
      return false;
    const pinched = Touch.pinched;
    if (Touch.pinch && Touch.fingers.size < 2) {
      // A whole pinch is one step back.
      ViewInput.core.changed(Touch.pinch.from, ViewInput.state());
      Touch.pinch = null;
      Preview.settle();
    }
    if (Touch.fingers.size === 0)
      Touch.pinched = false;
    return pinched;
  },
};
