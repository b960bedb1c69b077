// The page's controls as real HTML controls over the page's canvas, placed where the
// reader puts them: an <input> for an edit box, <button>s for the push, text and picture
// buttons (the last two drawn by the reader into a canvas inside them), a labelled
// checkbox for the check box. Addressed by handle; each tells the reader its own id.
import { Ink } from './ink.js';

const EDIT_BOX = 0, PUSH_BUTTON = 1, TEXT_BUTTON = 2, PICTURE_BUTTON = 3, CHECK_BOX = 4;
// Keys an edit box offers the reader first, by the reader's numbers (platform::Key).
const EDIT_KEYS = { Tab: 0, Enter: 1, ArrowUp: 2, ArrowDown: 3 };

export class Controls {
  constructor(layer, ink, reader) {
    this.layer = layer;
    this.ink = ink;
    this.reader = reader;  // command(id, code), editKey(id, key), drawItem(id, handle, w, h), ratio()
    this.items = new Map();
    this.next = 1;
    this.unpainted = new Set();
    this.painting = false;
    this.focusing = false;
    // A control the reader moves to with the keyboard is brought into view, once the input
    // that moved the focus is over. Not one clicked (it is in view, and moving it under
    // the pointer would lose the click), nor the focus the page itself gives.
    layer.addEventListener('focusin', (event) => {
      if (this.focusing || !event.target.matches(':focus-visible')) return;
      const item = [...this.items.values()].find((candidate) => candidate.element.contains(event.target));
      if (item) queueMicrotask(() => this.reader.reveal(item.rect[1], item.rect[3]));
    });
  }

  create(kind, id, left, top, right, bottom, caption, limit) {
    const made = this.make(kind, id, caption, limit);
    if (!made) return 0;
    const handle = this.next++;
    const item = { kind, id, element: made.element, canvas: made.canvas, rect: [0, 0, 0, 0] };
    made.element.dataset.control = String(id);
    this.items.set(handle, item);
    this.layer.append(made.element);
    this.place(handle, item, [left, top, right, bottom]);
    return handle;
  }

  make(kind, id, caption, limit) {
    switch (kind) {
      case EDIT_BOX: {
        const box = document.createElement('input');
        box.type = 'text';
        box.className = 'qf-edit';
        box.maxLength = Math.max(limit, 0);
        box.autocomplete = 'off';
        box.spellcheck = false;
        box.addEventListener('keydown', (event) => this.editKey(event, id));
        return { element: box };
      }
      case PUSH_BUTTON: {
        const button = this.button(id, 'qf-push');
        button.textContent = caption;
        return { element: button };
      }
      case TEXT_BUTTON:
      case PICTURE_BUTTON: {
        const button = this.button(id, kind === TEXT_BUTTON ? 'qf-owner qf-bordered' : 'qf-owner');
        // A screen reader says the caption the reader draws.
        if (caption) button.setAttribute('aria-label', caption);
        const canvas = document.createElement('canvas');
        canvas.setAttribute('aria-hidden', 'true');
        button.append(canvas);
        return { element: button, canvas };
      }
      case CHECK_BOX: {
        const label = document.createElement('label');
        label.className = 'qf-check';
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.addEventListener('change', () => this.reader.command(id, 0));
        label.append(box, document.createTextNode(caption));
        return { element: label };
      }
      default:
        return null;
    }
  }

  button(id, className) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.addEventListener('click', () => this.reader.command(id, 0));
    return button;
  }

  // Tab, Enter, Up and Down go to the reader first; the ones it takes go no further. Page
  // Up and Down scroll the page, as they reach the window on the desktop.
  editKey(event, id) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const key = event.shiftKey ? undefined : EDIT_KEYS[event.key];
    if (key === undefined) return;
    event.stopPropagation();
    if (this.reader.editKey(id, key)) event.preventDefault();
  }

  place(handle, item, rect) {
    const [left, top, right, bottom] = rect;
    const resized = right - left !== item.rect[2] - item.rect[0] || bottom - top !== item.rect[3] - item.rect[1];
    item.rect = rect;
    const style = item.element.style;
    style.left = `${left}px`;
    style.top = `${top}px`;
    style.width = `${Math.max(0, right - left)}px`;
    style.height = `${Math.max(0, bottom - top)}px`;
    if (item.canvas && resized) this.unpaint(handle);
  }

  move(handle, left, top, right, bottom) {
    const item = this.items.get(handle);
    if (item) this.place(handle, item, [left, top, right, bottom]);
  }

  // Everything on the page moves by dy, as the page's pixels do.
  scrollBy(dy) {
    for (const [handle, item] of this.items) {
      const [left, top, right, bottom] = item.rect;
      this.place(handle, item, [left, top + dy, right, bottom + dy]);
    }
  }

  show(handle, visible) {
    const item = this.items.get(handle);
    if (item) item.element.hidden = !visible;
  }

  // The page gives its edit box the focus at every paint, but never takes it from another
  // control of the page the reader moved to, nor from an open box or menu.
  focus(handle) {
    const item = this.items.get(handle);
    if (!item || item.element.hidden) return;
    const active = document.activeElement;
    if (active && active !== item.element && this.layer.contains(active)) return;
    if (document.querySelector('dialog[open]') || document.querySelector('.qf-menu:not([hidden])')) return;
    this.focusing = true;
    item.element.focus({ preventScroll: true });
    this.focusing = false;
  }

  destroy(handle) {
    const item = this.items.get(handle);
    if (!item) return;
    this.items.delete(handle);
    this.unpainted.delete(handle);
    this.ink.setTarget(handle, null);
    item.element.remove();
  }

  name(handle, name) {
    const item = this.items.get(handle);
    if (item) item.element.setAttribute('aria-label', name);
  }

  // Where several buttons share a caption, what each belongs to.
  describe(handle, text) {
    const item = this.items.get(handle);
    if (item) item.element.setAttribute('aria-description', text);
  }

  picture(handle, id) {
    const item = this.items.get(handle);
    if (item) item.element.dataset.picture = String(id);
  }

  text(handle) {
    const item = this.items.get(handle);
    if (!item) return '';
    if (item.kind === EDIT_BOX) return item.element.value;
    return item.element.textContent;
  }

  checkBox(handle) {
    const item = this.items.get(handle);
    return item && item.kind === CHECK_BOX ? item.element.querySelector('input') : null;
  }

  setChecked(handle, checked) {
    const box = this.checkBox(handle);
    if (box) box.checked = checked;
  }

  isChecked(handle) {
    const box = this.checkBox(handle);
    return !!box && box.checked;
  }

  // Owner-drawn buttons are drawn by the reader once the input that made or resized them
  // is over, and again whenever what they show may have changed.
  unpaint(handle) {
    this.unpainted.add(handle);
    if (this.painting) return;
    this.painting = true;
    queueMicrotask(() => this.paint());
  }

  unpaintAll() {
    for (const [handle, item] of this.items) if (item.canvas) this.unpaint(handle);
  }

  paint() {
    this.painting = false;
    const ratio = this.reader.ratio();
    for (const handle of [...this.unpainted]) {
      this.unpainted.delete(handle);
      const item = this.items.get(handle);
      if (!item || !item.canvas) continue;
      const bordered = item.kind === TEXT_BUTTON ? 2 : 0;
      const width = Math.max(0, item.rect[2] - item.rect[0] - bordered);
      const height = Math.max(0, item.rect[3] - item.rect[1] - bordered);
      this.ink.setTarget(handle, Ink.prepare(item.canvas, width, height, ratio));
      this.reader.drawItem(item.id, handle, width, height);
    }
  }
}
