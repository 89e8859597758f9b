// The preview's quads filled by WebGL2: the corners stay on the graphics
// card between passes, its vertex shader takes them to pixels by the
// camera's central projection as the pass does, and each frame hands it only
// the faces' order (far to near, without a depth test, as the painter paints)
// and their lit colours. It draws on a canvas of its own, copied onto the
// picture.
const PreviewGl = {
  name: 'webgl',
  gl: null,
  program: null,
  uniforms: {},
  colours: null,   // the colour buffer: one lit colour per corner
  indices: null,   // the index buffer: the two triangles of each quad, in painting order
  count: 0,

  VertexShader: `#version 300 es
    in vec3 corner;
    in vec3 colour;
    flat out vec3 face;
    uniform vec3 eye, normal, axisU, axisV;
    uniform vec2 scale, offset, size;
    void main() {
      vec3 d = corner - eye;
      float t = -dot(normal, eye) / dot(d, normal);
      vec3 r = d * t + eye;
      // A pixel's centre is half a pixel into it; rows grow downwards.
      vec2 pixel = vec2(scale.x * dot(axisU, r) + offset.x, offset.y - scale.y * dot(axisV, r)) + 0.5;
      gl_Position = vec4(pixel.x / size.x * 2.0 - 1.0, 1.0 - pixel.y / size.y * 2.0, 0.0, 1.0);
      face = colour;
    }`,
  FragmentShader: `#version 300 es
    precision mediump float;
    flat in vec3 face;
    out vec4 colour;
    void main() { colour = vec4(face, 1.0); }`,

  // Sets up a WebGL2 canvas of the picture's size; false where the browser
  // has none (the painter then fills the preview).
  open(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    let gl = null;
    try {
      gl = canvas.getContext('webgl2', {antialias: false, depth: false, preserveDrawingBuffer: false});
    } catch (error) {
      gl = null;
    }
    if (!gl)
      return false;
    const program = gl.createProgram();
    for (const [kind, source] of [[gl.VERTEX_SHADER, PreviewGl.VertexShader],
                                  [gl.FRAGMENT_SHADER, PreviewGl.FragmentShader]]) {
      const shader = gl.createShader(kind);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    }
    gl.bindAttribLocation(program, 0, 'corner');
    gl.bindAttribLocation(program, 1, 'colour');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS))
      return false;
    PreviewGl.gl = gl;
    PreviewGl.program = program;
    for (const name of ['eye', 'normal', 'axisU', 'axisV', 'scale', 'offset', 'size'])
      PreviewGl.uniforms[name] = gl.getUniformLocation(program, name);
    const vertices = gl.createVertexArray();
    gl.bindVertexArray(vertices);
    PreviewGl.corners = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, PreviewGl.corners);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 0, 0);
    PreviewGl.colours = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, PreviewGl.colours);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 3, gl.UNSIGNED_BYTE, true, 0, 0);
    PreviewGl.indices = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, PreviewGl.indices);
    return true;
  },

  // The corners of a new pass's quads, kept on the card until the next.
  load(quads) {
    const gl = PreviewGl.gl;
    gl.bindBuffer(gl.ARRAY_BUFFER, PreviewGl.corners);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(quads.corners), gl.STATIC_DRAW);
    PreviewGl.count = quads.count;
  },

  paint(canvas, quads, camera, faces) {
    const gl = PreviewGl.gl;
    if (gl.isContextLost() || PreviewGl.count !== quads.count)
      return false;
    const width = canvas.width, height = canvas.height;
    if (gl.canvas.width !== width || gl.canvas.height !== height) {
      gl.canvas.width = width;
      gl.canvas.height = height;
    }
    gl.viewport(0, 0, width, height);
    const [br, bg, bb] = camera.background;
    gl.clearColor(br / 255, bg / 255, bb / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.useProgram(PreviewGl.program);
    const u = PreviewGl.uniforms, axes = camera.axes;
    gl.uniform3fv(u.eye, camera.eye);
    gl.uniform3fv(u.normal, camera.normal);
    gl.uniform3f(u.axisU, axes[0], axes[1], axes[2]);
    gl.uniform3f(u.axisV, axes[3], axes[4], axes[5]);
    gl.uniform2fv(u.scale, camera.scale);
    gl.uniform2fv(u.offset, camera.offset);
    gl.uniform2f(u.size, width, height);
    // Each corner of a quad carries its face's colour; the two triangles of
    // each quad go in painting order.
    const count = quads.count, rgb = faces.rgb, order = faces.order;
    const colours = new Uint8Array(count * 12), indices = new Uint32Array(count * 6);
    for (let q = 0; q < count; ++q)
      for (let k = q * 12; k < q * 12 + 12; k += 3) {
        colours[k] = rgb[q * 3];
        colours[k + 1] = rgb[q * 3 + 1];
        colours[k + 2] = rgb[q * 3 + 2];
      }
    for (let n = 0; n < count; ++n) {
      const a = order[n] * 4, k = n * 6;
      indices[k] = a;
      indices[k + 1] = a + 1;
      indices[k + 2] = a + 2;
      indices[k + 3] = a + 2;
      indices[k + 4] = a + 3;
      indices[k + 5] = a;
    }
    gl.bindBuffer(gl.ARRAY_BUFFER, PreviewGl.colours);
    gl.bufferData(gl.ARRAY_BUFFER, colours, gl.STREAM_DRAW);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, PreviewGl.indices);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STREAM_DRAW);
    gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, 0);
    const context = canvas.getContext('2d');
    context.drawImage(gl.canvas, 0, 0);
    return true;
  },
};
