// The help panel: the mouse and the keys of the page, from the desktop's own
// table (data/controls.md, poured into the page as it is), shown by the Help
// button or F1 and closed by Esc or its own button.
const Help = {
  attach() {
    const panel = document.getElementById('help');
    const body = panel.querySelector('tbody');
    for (const row of Help.rows(document.getElementById('controls-md').textContent)) {
      const line = document.createElement('tr');
      for (const cell of row) {
        const item = document.createElement('td');
        item.textContent = cell;
        line.append(item);
      }
      body.append(line);
    }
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

  show() {
    const panel = document.getElementById('help');
    if (!panel.open)
      panel.show();
    panel.querySelector('button').focus();
  },
};
