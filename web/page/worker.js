// The pass beside the page: this worker runs the core's passes one at a time
// and hands back the picture and how the pass ended. The page never waits
// on it; to stop a pass it ends the worker and starts a new one.
const coreReady = ParasurfCore().then((core) => ({
  core,
  render: core.cwrap('PsRender', 'string', ['string']),
  pixels: core.cwrap('PsPixels', 'number', []),
  width: core.cwrap('PsPixelsWidth', 'number', []),
  height: core.cwrap('PsPixelsHeight', 'number', []),
  previewCount: core.cwrap('PsPreviewCount', 'number', []),
  previewCorners: core.cwrap('PsPreviewCorners', 'number', []),
  previewColours: core.cwrap('PsPreviewColours', 'number', []),
}));

// The quads the page previews a turning view from, copied out of the core.
function previewQuads(api) {
  const count = api.previewCount(), heap = api.core.HEAPU8.buffer;
  const corners = new Float64Array(heap, api.previewCorners(), count * 12).slice();
  const colours = new Uint8Array(heap, api.previewColours(), count * 6).slice();
  return {previewCount: count, corners: corners.buffer, colours: colours.buffer};
}

onmessage = async (event) => {
  const api = await coreReady;
  const started = performance.now();
  let result;
  try {
    result = JSON.parse(api.render(JSON.stringify(event.data.request)));
  } catch (error) {
    // The core stopped short of its own answer (its memory could not grow
    // even for that): the page keeps its picture and starts a fresh worker.
    result = {outcome: 'memory', message: 'The pass stopped: ' + error, place: '', field: -1, character: -1,
              notes: [], restart: true};
  }
  const milliseconds = performance.now() - started;
  if (result.outcome === 'memory') {
    postMessage({id: event.data.id, result, milliseconds});
    return;
  }
  const width = api.width(), height = api.height();
  const start = api.pixels();
  const pixels = api.core.HEAPU8.slice(start, start + width * height * 4);
  const preview = previewQuads(api);
  postMessage({id: event.data.id, result, width, height, pixels: pixels.buffer, milliseconds, ...preview},
              [pixels.buffer, preview.corners, preview.colours]);
};
