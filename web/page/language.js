// The language of the page's messages, Čeština or English: at first the
// browser's (Czech for a browser set to Czech, English for any other), then
// the link's or the switch's. The core's one table of messages says each
// line in it; the link keeps the choice.
const Language = {
  attach(core) {
    Language.translated = core.cwrap('PsTranslated', 'string', ['string', 'string']);
    Language.menu().value = (navigator.language || '').toLowerCase().startsWith('cs') ? 'cs' : 'en';
    Language.menu().addEventListener('change', () => {
      Message.again();
      Main.relink();
    });
  },

  menu() {
    return document.getElementById('language');
  },

  // "cs" or "en".
  name() {
    return Language.menu().value;
  },

  // The language a link names, when it names one.
  use(name) {
    if (name === 'cs' || name === 'en')
      Language.menu().value = name;
  },

  // Each line of the text in the language chosen; before the core is there,
  // the text as it is.
  said(text) {
    if (!Language.translated)
      return text;
    return text.split('\n').map((line) => Language.translated(line, Language.name())).join('\n');
  },
};
