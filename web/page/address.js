// The scene in the address: the fragment holds the scene file's keys
// (#fx=…&fy=…&alpha=…, colour=…) and the picture options (hidden=exact,
// skip=1, grid=RxS, antialias=N), so a link draws the picture it was copied
// from.
const Address = {
  // The fragment's keys and texts. Not URLSearchParams: it reads '+' as a
  // blank, and formulas are full of '+'.
  read() {
    const entries = {};
    const hash = location.hash.replace(/^#/, '');
    if (hash === '')
      return entries;
    for (const part of hash.split('&')) {
      const equals = part.indexOf('=');
      const key = equals < 0 ? part : part.slice(0, equals);
      const value = equals < 0 ? '' : part.slice(equals + 1);
      try {
        entries[decodeURIComponent(key)] = decodeURIComponent(value);
      } catch (error) {
        entries[key] = value;  // a broken escape is taken as typed
      }
    }
    return entries;
  },

  // The scene file's text for the fragment's scene keys, for the core to
  // read and check as it reads a file.
  sceneText(entries) {
    const scene = {format: 1};
    for (const [key, value] of Object.entries(entries))
      if (!Address.optionKeys.includes(key))
        scene[key] = value;
    return JSON.stringify(scene);
  },
  optionKeys: ['hidden', 'skip', 'grid', 'antialias'],

  write(scene, options) {
    const parts = [];
    for (const [key, value] of Object.entries(scene))
      parts.push(encodeURIComponent(key) + '=' + encodeURIComponent(value));
    if (options.exact)
      parts.push('hidden=exact');
    if (options.skip)
      parts.push('skip=1');
    if (options.gridR !== 80 || options.gridS !== 20)
      parts.push('grid=' + options.gridR + 'x' + options.gridS);
    if (options.antialias !== 1)
      parts.push('antialias=' + options.antialias);
    history.replaceState(null, '', '#' + parts.join('&'));
  },
};
