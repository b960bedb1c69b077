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
    this.gone = [];  // destroyed, still to be taken off the page
    this.settling = false;
    this.focusWanted = 0;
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
    const item = this.spare(kind) || this.make(kind);
    if (!item) return 0;
    item.id = id;
    item.rect = [0, 0, 0, 0];
    item.visible = true;
    this.dress(item, caption, limit);
    const handle = this.next++;
    this.items.set(handle, item);
    this.place(handle, item, [left, top, right, bottom]);
    return handle;
  }

  // An element's inputs reach the reader with the id of the control it serves now.
  make(kind) {
    const item = {
      kind, id: -1, element: null, canvas: null, surface: {}, rect: [0, 0, 0, 0], visible: true, attached: false,
      restyle: true,
    };
    switch (kind) {
      case EDIT_BOX: {
        const box = document.createElement('input');
        box.type = 'text';
        box.className = 'qf-edit';
        box.autocomplete = 'off';
        box.spellcheck = false;
        box.addEventListener('keydown', (event) => item.id >= 0 && this.editKey(event, item.id));
        item.element = box;
        break;
      }
      case PUSH_BUTTON:
        item.element = this.button(item, 'qf-push');
        break;
      case TEXT_BUTTON:
      case PICTURE_BUTTON:
        item.element = this.button(item, kind === TEXT_BUTTON ? 'qf-owner qf-bordered' : 'qf-owner');
        item.canvas = document.createElement('canvas');
        item.canvas.setAttribute('aria-hidden', 'true');
        item.element.append(item.canvas);
        break;
      case CHECK_BOX: {
        const label = document.createElement('label');
        label.className = 'qf-check';
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.addEventListener('change', () => item.id >= 0 && this.reader.command(item.id, 0));
        label.append(box, document.createTextNode(''));
        item.element = label;
        break;
      }
      default:
        return null;
    }
    return item;
  }

  // What a control shows and says, on a new element or one kept from an earlier page.
  dress(item, caption, limit) {
    const element = item.element;
    element.hidden = false;
    element.dataset.control = String(item.id);
    element.removeAttribute('aria-description');
    delete element.dataset.picture;
    switch (item.kind) {
      case EDIT_BOX:
        element.value = '';
        element.maxLength = Math.max(limit, 0);
        break;
      case PUSH_BUTTON:
        element.textContent = caption;
        break;
      case TEXT_BUTTON:
      case PICTURE_BUTTON:
        // A screen reader says the caption the reader draws.
        if (caption) element.setAttribute('aria-label', caption);
        else element.removeAttribute('aria-label');
        break;
      case CHECK_BOX:
        element.firstChild.checked = false;
        element.lastChild.data = caption;
        break;
      default:
    }
  }

  button(item, className) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.addEventListener('click', () => item.id >= 0 && this.reader.command(item.id, 0));
    return button;
  }

  // A control thrown away keeps its element for the next control of its kind: a page
  // turn then makes no new element, nor a new canvas to draw a button in.
  spare(kind) {
    const kept = this.spares && this.spares[kind];
    return kept && kept.length ? kept.pop() : null;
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

  // The elements follow what the reader asked once the input is over (settle), not at
  // each call: a page build and its paint place and show its controls several times, and
  // each change of the page's elements between two of the paint's font changes would have
  // the browser work out the page's style again there and then.
  place(handle, item, rect) {
    const resized = rect[2] - rect[0] !== item.rect[2] - item.rect[0] || rect[3] - rect[1] !== item.rect[3] - item.rect[1];
    item.rect = rect;
    item.restyle = true;
    this.settleSoon();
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
    if (!item || item.visible === visible) return;
    item.visible = visible;
    item.restyle = true;
    this.settleSoon();
  }

  focus(handle) {
    this.focusWanted = handle;
    this.settleSoon();
  }

  destroy(handle) {
    const item = this.items.get(handle);
    if (!item) return;
    this.items.delete(handle);
    this.unpainted.delete(handle);
    this.ink.setTarget(handle, null);
    item.id = -1;  // its own click may be what is handled: it reaches nobody now
    this.gone.push(item);
    this.settleSoon();
  }

  settleSoon() {
    if (this.settling) return;
    this.settling = true;
    queueMicrotask(() => this.settle());
  }

  settle() {
    this.settling = false;
    if (!this.spares) this.spares = [[], [], [], [], []];
    for (const item of this.gone.splice(0)) {
      item.element.remove();
      item.attached = false;
      if (this.spares[item.kind].length < 40) this.spares[item.kind].push(item);
    }
    for (const item of this.items.values()) {
      if (item.restyle) {
        const [left, top, right, bottom] = item.rect;
        const style = item.element.style;
        style.left = `${left}px`;
        style.top = `${top}px`;
        style.width = `${Math.max(0, right - left)}px`;
        style.height = `${Math.max(0, bottom - top)}px`;
        item.element.hidden = !item.visible;
        item.restyle = false;
      }
      if (!item.attached) {
        this.layer.append(item.element);
        item.attached = true;
      }
    }
    const wanted = this.items.get(this.focusWanted);
    this.focusWanted = 0;
    if (wanted) this.focusNow(wanted);
    this.paint();
  }

  // The page gives its edit box the focus at every paint, but never takes it from another
  // control of the page the reader moved to, nor from an open box or menu.
  focusNow(item) {
    if (!item.visible) return;
    const active = document.activeElement;
    if (active && active !== item.element && this.layer.contains(active)) return;
    if (document.querySelector('dialog[open]') || document.querySelector('.qf-menu:not([hidden])')) return;
    this.focusing = true;
    item.element.focus({ preventScroll: true });
    this.focusing = false;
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
    this.settleSoon();
  }

  unpaintAll() {
    for (const [handle, item] of this.items) if (item.canvas) this.unpaint(handle);
  }

  paint() {
    const ratio = this.reader.ratio();
    for (const handle of [...this.unpainted]) {
      this.unpainted.delete(handle);
      const item = this.items.get(handle);
      if (!item || !item.canvas) continue;
      const bordered = item.kind === TEXT_BUTTON ? 2 : 0;
      const width = Math.max(0, item.rect[2] - item.rect[0] - bordered);
      const height = Math.max(0, item.rect[3] - item.rect[1] - bordered);
      this.ink.setTarget(handle, Ink.prepare(item.canvas, width, height, ratio, item.surface));
      this.reader.drawItem(item.id, handle, width, height);
    }
  }
}
