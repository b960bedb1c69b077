// The menu bar's one pop-up. '&' marks an item's mnemonic letter, underlined. Alt and the
// title's letter open it; arrows, Home and End move through it; Enter or Space, a click or
// an item's letter chooses; Escape or a click elsewhere closes it and gives the focus back.

function Label(text) {
  const label = document.createDocumentFragment();
  const at = text.indexOf('&');
  if (at < 0 || at + 1 >= text.length) {
    label.append(text.replace('&', ''));
    return { label, letter: '' };
  }
  const mnemonic = document.createElement('u');
  mnemonic.textContent = text[at + 1];
  label.append(text.slice(0, at), mnemonic, text.slice(at + 2));
  return { label, letter: text[at + 1].toLowerCase() };
}

export class Menu {
  constructor(bar, choose) {
    this.bar = bar;
    this.choose = choose;  // (id) => the command
    this.button = null;
    this.list = null;
    this.letter = '';
    this.returnFocus = null;
    document.addEventListener('pointerdown', (event) => {
      if (this.isOpen && !this.bar.contains(event.target)) this.close(false);
    });
  }

  get isOpen() { return !!this.list && !this.list.hidden; }
  items() { return [...this.list.querySelectorAll('[role=menuitem]')]; }

  setTitle(title) {
    this.bar.replaceChildren();
    const { label, letter } = Label(title);
    this.letter = letter;
    this.button = document.createElement('button');
    this.button.type = 'button';
    this.button.className = 'qf-menu-title';
    this.button.id = 'qf-menu-title';
    this.button.setAttribute('aria-haspopup', 'menu');
    this.button.setAttribute('aria-expanded', 'false');
    if (letter) this.button.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
    this.button.append(label);
    this.button.addEventListener('click', () => (this.isOpen ? this.close(true) : this.open(false)));
    this.button.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        event.stopPropagation();
        this.open(true);
      }
    });
    this.list = document.createElement('div');
    this.list.className = 'qf-menu';
    this.list.setAttribute('role', 'menu');
    this.list.setAttribute('aria-labelledby', this.button.id);
    this.list.hidden = true;
    this.list.tabIndex = -1;
    this.list.addEventListener('keydown', (event) => this.key(event));
    this.bar.append(this.button, this.list);
  }

  addItem(id, text) {
    const item = document.createElement('div');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    const { label, letter } = Label(text);
    item.dataset.letter = letter;
    item.dataset.command = String(id);
    item.append(label);
    item.addEventListener('click', () => this.pick(item));
    item.addEventListener('pointermove', () => item.focus({ preventScroll: true }));
    this.list.append(item);
  }

  open(withKeys) {
    if (!this.list) return;
    if (!this.isOpen) this.returnFocus = document.activeElement;
    this.list.hidden = false;
    this.button.setAttribute('aria-expanded', 'true');
    const first = this.items()[0];
    if (first && withKeys) first.focus();
    else this.list.focus({ preventScroll: true });
  }

  close(focusTitle) {
    if (!this.isOpen) return;
    this.list.hidden = true;
    this.button.setAttribute('aria-expanded', 'false');
    const back = focusTitle ? this.button : this.returnFocus;
    this.returnFocus = null;
    if (back && back.isConnected && back !== document.body) back.focus({ preventScroll: true });
    else if (document.activeElement && this.bar.contains(document.activeElement)) document.activeElement.blur();
  }

  pick(item) {
    this.close(false);
    this.choose(Number(item.dataset.command));
  }

  // Alt and the title's letter, from anywhere in the page; true when taken.
  shortcut(event) {
    if (!this.list || !event.altKey || event.ctrlKey || event.metaKey) return false;
    if (event.key.toLowerCase() !== this.letter) return false;
    event.preventDefault();
    if (this.isOpen) this.close(false);
    else this.open(true);
    return true;
  }

  key(event) {
    const items = this.items();
    const at = items.indexOf(document.activeElement);
    const go = (index) => items[(index + items.length) % items.length].focus();
    event.stopPropagation();
    switch (event.key) {
      case 'ArrowDown': go(at + 1); break;
      case 'ArrowUp': go(at < 0 ? -1 : at - 1); break;
      case 'Home': go(0); break;
      case 'End': go(-1); break;
      case 'Escape': this.close(false); break;
      case 'Tab': this.close(false); return;
      case 'Enter':
      case ' ':
        if (at >= 0) this.pick(items[at]);
        break;
      default: {
        const found = items.find((item) => item.dataset.letter === event.key.toLowerCase());
        if (!found) return;
        this.pick(found);
      }
    }
    event.preventDefault();
  }
}
