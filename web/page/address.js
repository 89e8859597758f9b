// The scene in the address: the fragment holds the scene file's keys
// (#fx=…&fy=…&alpha=…, colour=…) and the picture options (hidden=exact,
// skip-undefined=1, grid=RxS, antialias=N), so a link draws the picture it
// was copied from. The core reads and writes the words; this only takes
// them out of the address and puts them in.
const Address = {
  attach(core) {
    Address.core = {
      read: core.cwrap('PsReadLink', 'string', ['string']),
      write: core.cwrap('PsLink', 'string', ['string']),
    };
  },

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

  // The fragment's entries read by the core: {ok, title, colour, fields,
  // exact, skip, gridR, gridS, antialias} or {ok: false, message}.
  scene(entries) {
    return JSON.parse(Address.core.read(JSON.stringify(entries)));
  },

  // The address of the words ({key: text}): the core leaves out what is
  // each option's default.
  write(words) {
    const entries = JSON.parse(Address.core.write(JSON.stringify(words)));
    const parts = entries.map(([key, value]) => encodeURIComponent(key) + '=' + encodeURIComponent(value));
    history.replaceState(null, '', '#' + parts.join('&'));
  },
};
