// The picture at the speed of the hand: while a drag, the wheel or a held key
// moves the view, the page shows the last pass's quads turned by the new
// camera (the core's, for the fields as they read), lit and painted far to
// near as the pass paints them, in Doubles; WebGL2 fills them where the
// browser has it, a painter in this script where it has not. The exact pass
// replaces the preview once the hand pauses or lets go. A preview cannot
// show exact hidden surfaces or what a pass drew around: it paints as the
// painter does, and the exact pass shows the rest.
const Preview = {
  PauseMilliseconds: 120,  // a pause this long draws the exact picture
  quads: null,      // the last pass's: {count, corners (12 a quad), colours (6 a quad)}
  pauseTimer: 0,    // armed while previews wait for their exact pass
  live: false,      // the waiting pass is a frame of a drag
  frameAsked: false,
  fill: null,       // PreviewGl where WebGL2 works, else PreviewPainter

  attach(core) {
    Preview.camera = core.cwrap('PsPreviewCamera', 'string', ['string']);
    const canvas = document.getElementById('view');
    canvas.dataset.frames = '0';
    Preview.fill = PreviewGl.open(canvas.width, canvas.height) ? PreviewGl : PreviewPainter;
    canvas.dataset.preview = Preview.fill.name;
  },

  // The worker's quads of its last pass (none after a pass that did not
  // end drawn: the hand then draws exact passes as it moves).
  keep(data) {
    Preview.quads = data.previewCount > 0
      ? {count: data.previewCount, corners: new Float64Array(data.corners), colours: new Uint8Array(data.colours)}
      : null;
    if (Preview.fill === PreviewGl && Preview.quads)
      PreviewGl.load(Preview.quads);
  },

  // The hand moved the view: a preview at the next animation frame and the
  // exact pass once it pauses; without quads, the exact pass at once.
  moved(live = false) {
    if (!Preview.quads) {
      Passes.run(live);
      return;
    }
    clearTimeout(Preview.pauseTimer);
    Preview.live = live;
    Preview.pauseTimer = setTimeout(Preview.settle, Preview.PauseMilliseconds);
    if (Preview.frameAsked)
      return;
    Preview.frameAsked = true;
    requestAnimationFrame(() => {
      Preview.frameAsked = false;
      if (Preview.waiting())
        Preview.draw();
    });
  },
  // The hand let go or paused: the exact pass now.
  settle() {
    if (!Preview.waiting())
      return;
    clearTimeout(Preview.pauseTimer);
    Preview.pauseTimer = 0;
    Passes.run(Preview.live);
  },
  // Stop ends the passes: no exact pass follows the previews.
  stop() {
    clearTimeout(Preview.pauseTimer);
    Preview.pauseTimer = 0;
  },
  // Previews wait for their exact pass: a pass that was asked for before
  // them would show a view the hand has left.
  waiting() {
    return Preview.pauseTimer !== 0;
  },

  // One frame shown, preview or exact.
  counted() {
    const canvas = document.getElementById('view');
    canvas.dataset.frames = String(Number(canvas.dataset.frames || '0') + 1);
  },

  draw() {
    const canvas = document.getElementById('view');
    const width = canvas.width, height = canvas.height;
    const camera = JSON.parse(Preview.camera(JSON.stringify(
      {words: {...Fields.scene(), ...Passes.words()}, y2: Fields.get('y2'), width, height})));
    if (camera === null)
      return;  // the exact pass will say what the camera cannot take
    const quads = Preview.quads;
    const faces = Preview.faces(quads, camera);
    if (!Preview.fill.paint(canvas, quads, camera, faces))
      return;
    Preview.counted();
  },

  // The quads far to near, as the pass sorts them by the squared distance
  // of A from the eye and paints from the farthest, and each quad's colour
  // lit from the camera's eye and light: {order, rgb}.
  faces(quads, camera) {
    const c = quads.corners, count = quads.count;
    const [ex, ey, ez] = camera.eye, [lx, ly, lz] = camera.light;
    const depth = new Float64Array(count), rgb = new Uint8Array(count * 3);
    for (let q = 0; q < count; ++q) {
      const k = q * 12;
      const ax = c[k] - ex, ay = c[k + 1] - ey, az = c[k + 2] - ez;
      depth[q] = ax * ax + ay * ay + az * az;
      // The normal (C - B) x (A - B) of the pass's faces; the eye sees the
      // front when it lies on the side the normal points to.
      const ux = c[k + 6] - c[k + 3], uy = c[k + 7] - c[k + 4], uz = c[k + 8] - c[k + 5];
      const vx = c[k] - c[k + 3], vy = c[k + 1] - c[k + 4], vz = c[k + 2] - c[k + 5];
      const nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      const seenFront = (c[k + 3] - ex) * nx + (c[k + 4] - ey) * ny + (c[k + 5] - ez) * nz < 0;
      const normal = Math.hypot(nx, ny, nz) * Math.hypot(lx, ly, lz);
      const cosine = normal > 0 ? (lx * nx + ly * ny + lz * nz) / normal : 0;
      const base = q * 6 + (seenFront ? 0 : 3);
      const lit = (cosine > 0 && seenFront) || (cosine < 0 && !seenFront);
      for (let i = 0; i < 3; ++i)
        rgb[q * 3 + i] = lit ? Math.trunc(Math.abs(cosine) * quads.colours[base + i]) : 0;
    }
    return {order: Preview.farToNear(depth), rgb};
  },

  // The indices of `depth` from the greatest to the least. Each depth (a
  // squared distance, never negative) carries its index in the lowest bits
  // of its mantissa, so the numbers sort by themselves, without a compared
  // function, far faster; the bits given up are far below any depth's
  // difference that a picture shows.
  farToNear(depth) {
    const count = depth.length, bits = new Uint32Array(depth.buffer);
    const indexBits = Math.max(1, Math.ceil(Math.log2(count + 1)));
    const mask = indexBits >= 32 ? 0xffffffff : (2 ** indexBits - 1);
    for (let q = 0; q < count; ++q)
      bits[q * 2] = (bits[q * 2] & ~mask | q) >>> 0;
    depth.sort();
    const order = new Uint32Array(count);
    for (let n = 0; n < count; ++n)
      order[n] = bits[(count - 1 - n) * 2] & mask;
    return order;
  },
};

// The painter: each corner taken to pixels as the pass takes it (central
// projection, picture-plane coordinates, rounded to a pixel) and the
// triangles (A, B, C) and (C, D, A) filled far to near, edges included.
const PreviewPainter = {
  name: 'painter',

  paint(canvas, quads, camera, faces) {
    const width = canvas.width, height = canvas.height;
    const image = new ImageData(width, height);
    const pixels = new Uint32Array(image.data.buffer);
    const [br, bg, bb] = camera.background;
    pixels.fill((255 << 24 | bb << 16 | bg << 8 | br) >>> 0);
    const points = PreviewPainter.project(quads, camera);
    const { order, rgb } = faces;
    for (let n = 0; n < order.length; ++n) {
      const q = order[n], k = q * 8;
      if (Number.isNaN(points[k]) || Number.isNaN(points[k + 2]) || Number.isNaN(points[k + 4]) ||
          Number.isNaN(points[k + 6]))
        continue;  // a corner without an image: the exact pass says why
      const colour = (255 << 24 | rgb[q * 3 + 2] << 16 | rgb[q * 3 + 1] << 8 | rgb[q * 3]) >>> 0;
      PreviewPainter.triangle(pixels, width, height, points, k, k + 2, k + 4, colour);
      PreviewPainter.triangle(pixels, width, height, points, k + 4, k + 6, k, colour);
    }
    canvas.getContext('2d').putImageData(image, 0, 0);
    return true;
  },

  // The four corners of every quad in pixels: 8 numbers a quad, NaN for a
  // corner at the eye's depth.
  project(quads, camera) {
    const c = quads.corners, count = quads.count;
    const [ex, ey, ez] = camera.eye, [nx, ny, nz] = camera.normal;
    const [xu, yu, zu, xv, yv, zv] = camera.axes;
    const [sx, sy] = camera.scale, [ox, oy] = camera.offset;
    const num = -(nx * ex + ny * ey + nz * ez);
    const points = new Float64Array(count * 8);
    for (let p = 0; p < count * 4; ++p) {
      const dx = c[p * 3] - ex, dy = c[p * 3 + 1] - ey, dz = c[p * 3 + 2] - ez;
      const t = num / (dx * nx + dy * ny + dz * nz);
      const rx = dx * t + ex, ry = dy * t + ey, rz = dz * t + ez;
      const u = xu * rx + yu * ry + zu * rz, v = xv * rx + yv * ry + zv * rz;
      points[p * 2] = Number.isFinite(t) ? Math.round(sx * u + ox) : NaN;
      points[p * 2 + 1] = Math.round(oy - sy * v);
    }
    return points;
  },

  // The pixels inside the triangle whose corners are points[a], [b], [c] or
  // on its edges, clipped to the picture.
  triangle(pixels, width, height, points, a, b, c, colour) {
    const x0 = points[a], y0 = points[a + 1], x1 = points[b], y1 = points[b + 1];
    const x2 = points[c], y2 = points[c + 1];
    const area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    const sign = area < 0 ? -1 : 1;
    const left = Math.max(0, Math.min(x0, x1, x2)), right = Math.min(width - 1, Math.max(x0, x1, x2));
    const top = Math.max(0, Math.min(y0, y1, y2)), bottom = Math.min(height - 1, Math.max(y0, y1, y2));
    for (let y = top; y <= bottom; ++y) {
      for (let x = left; x <= right; ++x) {
        const e0 = sign * ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0));
        const e1 = sign * ((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1));
        const e2 = sign * ((x0 - x2) * (y - y2) - (y0 - y2) * (x - x2));
        if (e0 >= 0 && e1 >= 0 && e2 >= 0)
          pixels[y * width + x] = colour;
      }
    }
  },
};
