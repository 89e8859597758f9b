// The picture a pass sent, on the canvas: as it came, or with the "Axes"
// box ticked, inside the frame the core computed round the quads. The core
// draws frames with cairo, which the page lacks, so the page draws the
// frame's lines and texts with the canvas: the framed picture is the
// command line's but for the lines' antialiasing and the texts' font
// (sans-serif here, DejaVu Sans there); without the frame it is the command
// line's pixel for pixel. The worker sends the picture with its background
// clear, so the edges behind the surfaces, drawn first, show only where no
// quad was painted; those in front are drawn over the picture.
const Frame = {
  shown: null,  // the frame last drawn: null when none

  // data: the worker's answer, with its pixels.
  show(canvas, data) {
    const context = canvas.getContext('2d');
    const image = new ImageData(new Uint8ClampedArray(data.pixels), data.width, data.height);
    if (data.result.frame === undefined) {
      Frame.shown = null;
      context.putImageData(image, 0, 0);
      return;
    }
    const layer = document.createElement('canvas');
    layer.width = data.width;
    layer.height = data.height;
    layer.getContext('2d').putImageData(image, 0, 0);
    const frame = data.result.frame;
    Frame.shown = frame;
    context.save();
    context.fillStyle = Frame.rgb(data.result.background);
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (frame)
      Frame.stroke(context, frame, frame.far);
    context.drawImage(layer, 0, 0);
    if (frame)
      Frame.front(context, frame);
    context.restore();
  },

  rgb(colour) {
    return 'rgb(' + colour.join(',') + ')';
  },

  stroke(context, frame, lines) {
    context.strokeStyle = Frame.rgb(frame.colour);
    context.lineWidth = frame.lineWidth;
    context.lineCap = 'round';
    context.beginPath();
    for (const [from, to] of lines) {
      context.moveTo(from[0], from[1]);
      context.lineTo(to[0], to[1]);
    }
    context.stroke();
  },

  // The near edges, the ticks, the colour bar and the labels.
  front(context, frame) {
    Frame.stroke(context, frame, frame.near);
    Frame.stroke(context, frame, frame.ticks);
    const bar = frame.bar;
    if (bar) {
      // The palette in bands from its low end at the bottom, each a little
      // taller than its share so that no seam shows between two.
      const band = bar.height / bar.palette.length;
      bar.palette.forEach((colour, i) => {
        context.fillStyle = Frame.rgb(colour);
        context.fillRect(bar.x, bar.y + bar.height - (i + 1) * band, bar.width, band + 0.5);
      });
      context.strokeRect(bar.x, bar.y, bar.width, bar.height);
    }
    context.fillStyle = Frame.rgb(frame.colour);
    context.textBaseline = 'alphabetic';
    for (const label of frame.labels) {
      context.font = label.size + 'px sans-serif';
      const width = context.measureText(label.text).width;
      // A text's height is its capitals', whatever its letters, so labels
      // side by side stand on one line.
      const height = frame.capHeight * label.size;
      context.fillText(label.text, label.at[0] - label.alignX * width, label.at[1] + (1 - label.alignY) * height);
    }
  },
};
