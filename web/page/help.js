// The help panel: the mouse and the keys of the page, from the desktop's own
// table (data/controls.md, poured into the page as it is), and the formula
// language and the messages (data/formulas.md and data/messages.md, which
// the desktop's help and the README show too), shown by the Help button or F1 and closed by Esc or its own button.
const Help = {
  attach() {
    const panel = document.getElementById('help');
    const body = document.querySelector('#help-controls tbody');
    for (const row of Help.rows(document.getElementById('controls-md').textContent))
      body.append(Help.line('td', row));
    for (const part of ['formulas', 'messages'])
      document.getElementById('help-' + part).append(
        ...Help.blocks(document.getElementById(part + '-md').textContent));
    document.getElementById('help-button').addEventListener('click', Help.show);
    // The panel stays open beside the picture while the user tries what it
    // lists, as the desktop's help window does.
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F1') {
        event.preventDefault();
        Help.show();
      } else if (event.key === 'Escape') {
        panel.close();
      }
    });
  },

  // The table's rows as cells, but those of the desktop's right-click menu,
  // which the page has not: its buttons and options say what they do.
  rows(table) {
    const rows = [];
    // The first two lines are the heading and the line under it.
    for (const line of table.split('\n').filter((line) => line.trim() !== '').slice(2)) {
      const cells = line.split('|').slice(1, -1).map((cell) => cell.trim());
      if (cells.length === 3 && cells[0] !== 'Menu' && cells[1] !== 'Right-click')
        rows.push(cells);
    }
    return rows;
  },

  // The formula language's few kinds of markdown: a heading, paragraphs and
  // one table whose first row heads it; `code` in any of them.
  blocks(text) {
    const blocks = [];
    let paragraph = null;
    let table = null;
    for (const line of text.split('\n').map((line) => line.trim())) {
      if (!line.startsWith('|'))
        table = null;
      if (line === '') {
        paragraph = null;
      } else if (line.startsWith('## ')) {
        paragraph = null;
        blocks.push(Help.inline(document.createElement('h3'), line.slice(3)));
      } else if (line.startsWith('|')) {
        paragraph = null;
        const cells = line.split('|').slice(1, -1).map((cell) => cell.trim());
        // The line under the heading row is all dashes.
        if (cells.every((cell) => /^-+$/.test(cell)))
          continue;
        if (table === null) {
          table = document.createElement('table');
          table.append(document.createElement('thead'), document.createElement('tbody'));
          table.tHead.append(Help.line('th', cells));
          blocks.push(table);
        } else {
          table.tBodies[0].append(Help.line('td', cells));
        }
      } else if (paragraph === null) {
        paragraph = Help.inline(document.createElement('p'), line);
        blocks.push(paragraph);
      } else {
        Help.inline(paragraph, ' ' + line);
      }
    }
    return blocks;
  },

  // A table row of the given cells.
  line(kind, cells) {
    const row = document.createElement('tr');
    for (const cell of cells)
      row.append(Help.inline(document.createElement(kind), cell));
    return row;
  },

  // Appends the text to the element, what stands between backticks as code.
  inline(element, text) {
    text.split('`').forEach((part, index) => {
      if (index % 2 === 0) {
        element.append(part);
      } else {
        const code = document.createElement('code');
        code.textContent = part;
        element.append(code);
      }
    });
    return element;
  },

  show() {
    const panel = document.getElementById('help');
    if (!panel.open)
      panel.show();
    // The Close button takes the keys; the panel opens at its heading.
    panel.querySelector('button').focus({preventScroll: true});
    panel.scrollTop = 0;
  },
};
