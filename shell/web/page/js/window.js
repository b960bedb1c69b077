// The reader's window in the page: the menu bar; the client area, which holds the page
// (its canvas, the text a screen reader reads, the page's controls) and the toolbar along
// its bottom; and the scroll bar beside it. The window is as big as the reader plans it.
import { Ink } from './ink.js';
import { Controls } from './controls.js';
import { Menu } from './menu.js';
import { ScrollBar, THUMB_TRACK } from './scroll_bar.js';

const MENU_HEIGHT = 24, SCROLL_WIDTH = 17;

function Element(tag, className, parent) {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (parent) parent.append(element);
  return element;
}

export class ReaderWindow {
  constructor(place, ink, reader) {
    this.place = place;
    this.ink = ink;
    this.reader = reader;  // the module's inputs: command, scroll, key, editKey, drawItem, ratio
    this.timers = new Map();
    this.toolbar = new Map();
    this.nextTool = 1;
    this.caption = '';
    this.heading = '';
  }

  create(caption, width, height) {
    this.caption = caption;
    document.title = caption;
    const root = Element('div', 'qf-window');
    root.style.width = `${width}px`;
    root.style.height = `${height}px`;
    this.root = root;
    const bar = Element('div', 'qf-menubar', root);
    bar.style.height = `${MENU_HEIGHT}px`;
    this.menu = new Menu(bar, (id) => this.reader.command(id, 0));
    const row = Element('div', 'qf-row', root);
    this.client = Element('div', 'qf-client', row);
    const clientWidth = Math.max(0, width - SCROLL_WIDTH), clientHeight = Math.max(0, height - MENU_HEIGHT);
    this.client.style.width = `${clientWidth}px`;
    this.client.style.height = `${clientHeight}px`;
    this.page = Element('div', 'qf-page', this.client);
    this.page.id = 'qf-page';
    this.canvas = Element('canvas', 'qf-canvas', this.page);
    this.canvas.setAttribute('aria-hidden', 'true');
    // What the page says, for a screen reader: a read-only document named after the
    // page's heading, announced as it changes.
    this.text = Element('div', 'qf-page-text', this.page);
    this.text.setAttribute('role', 'document');
    this.text.setAttribute('aria-live', 'polite');
    this.text.setAttribute('aria-label', caption);
    this.layer = Element('div', 'qf-controls', this.page);
    this.controls = new Controls(this.layer, this.ink, this.reader);
    this.tools = Element('div', 'qf-toolbar', this.client);
    this.tools.setAttribute('role', 'toolbar');
    this.tools.setAttribute('aria-label', 'Toolbar');
    const scroll = Element('div', null, row);
    scroll.style.height = `${clientHeight}px`;
    scroll.style.width = `${SCROLL_WIDTH}px`;
    this.scrollBar = new ScrollBar(scroll, this.page.id, (request, track) => this.reader.scroll(request, track));
    this.page.addEventListener('wheel', (event) => this.scrollBar.wheel(event), { passive: false });
    this.place.replaceChildren(root);
    return { width: clientWidth, height: clientHeight };
  }

  remove() {
    for (const timer of this.timers.values()) clearInterval(timer);
    this.timers.clear();
    if (this.root) this.root.remove();
    this.root = null;
  }

  contains(element) { return !!this.root && this.root.contains(element); }

  // The page's canvas, `width` x `height`, at the screen's density; cleared.
  pageArea(width, height) {
    this.pageSize = [width, height];
    this.page.style.width = `${width}px`;
    this.page.style.height = `${height}px`;
    this.ink.setTarget(0, Ink.prepare(this.canvas, width, height, this.reader.ratio()));
    this.ink.erase(0);
  }

  // The density changed (a zoom, another screen): everything drawn again at the new one.
  redrawAtDensity() {
    if (!this.pageSize) return;
    this.pageArea(...this.pageSize);
    this.controls.unpaintAll();
  }

  // The page's pixels and controls move by dy; what is uncovered is painted next.
  scrollPage(dy) {
    const c = this.ink.targets.get(0);
    if (c) {
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalCompositeOperation = 'copy';
      c.drawImage(this.canvas, 0, Math.round(dy * this.reader.ratio()));
      c.restore();
    }
    this.controls.scrollBy(dy);
  }

  // Scrolls the page so that the band from top to bottom (page pixels as shown) is in
  // view, its top first where it is taller than the page.
  reveal(top, bottom) {
    if (!this.pageSize) return;
    const height = this.pageSize[1], margin = 4;
    let delta = 0;
    if (bottom > height) delta = Math.min(bottom - height + margin, top - margin);
    else if (top < 0) delta = top - margin;
    if (delta !== 0) this.reader.scroll(THUMB_TRACK, this.scrollBar.position + delta);
  }

  setPageText(text) {
    if (this.text.textContent !== text) this.text.textContent = text;
  }

  setPageHeading(heading) {
    this.heading = heading;
    this.text.setAttribute('aria-label', heading || this.caption);
  }

  startTimer(id, milliseconds) {
    this.stopTimer(id);
    this.timers.set(id, setInterval(() => this.reader.timer(id), milliseconds));
  }

  stopTimer(id) {
    clearInterval(this.timers.get(id));
    this.timers.delete(id);
  }

  createToolbarButton(id, name, bitmap, left, top, right, bottom) {
    const button = Element('button', 'qf-tool', this.tools);
    button.type = 'button';
    button.setAttribute('aria-label', name);
    button.dataset.command = String(id);
    const image = Element('img', null, button);
    image.alt = '';
    button.addEventListener('click', () => this.reader.command(id, 0));
    const handle = this.nextTool++;
    this.toolbar.set(handle, button);
    this.showBitmap(button, bitmap);
    this.moveToolbarButton(handle, left, top, right, bottom);
    return handle;
  }

  moveToolbarButton(handle, left, top, right, bottom) {
    const button = this.toolbar.get(handle);
    if (!button) return;
    Object.assign(button.style, {
      left: `${left}px`, top: `${top}px`, width: `${right - left}px`, height: `${bottom - top}px`,
    });
  }

  // The disabled bitmaps are drawn for the purpose: shown as they are, not greyed.
  setToolbarButton(handle, bitmap, enabled) {
    const button = this.toolbar.get(handle);
    if (!button) return;
    this.showBitmap(button, bitmap);
    button.disabled = !enabled;
  }

  showBitmap(button, bitmap) {
    if (button.dataset.bitmap === String(bitmap)) return;
    button.dataset.bitmap = String(bitmap);
    const image = button.firstChild;
    image.srcset = `bitmaps/${bitmap}@2x.png 2x`;
    image.src = `bitmaps/${bitmap}.png`;
  }

  // Resolves once the toolbar's pictures are shown.
  toolbarShown() {
    return Promise.all([...this.tools.querySelectorAll('img')].map((image) => image.decode().catch(() => {})));
  }
}
