// The reader's window in the page: the menu bar; the client area, which holds the page
// (its canvas, the text a screen reader reads, the page's controls) and the toolbar along
// its bottom; and the scroll bar beside it. The window is as big as the reader plans it.
import { Ink, arrived } from './ink.js';
import { Controls } from './controls.js';
import { Menu } from './menu.js';
import { ScrollBar, THUMB_TRACK } from './scroll_bar.js';

const MENU_HEIGHT = 24, SCROLL_WIDTH = 17;

function Make(tag, className, parent) {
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
    const root = Make('div', 'qf-window');
    root.style.width = `${width}px`;
    root.style.height = `${height}px`;
    this.root = root;
    const bar = Make('div', 'qf-menubar', root);
    bar.style.height = `${MENU_HEIGHT}px`;
    this.menu = new Menu(bar, (id) => this.reader.command(id, 0));
    const row = Make('div', 'qf-row', root);
    this.client = Make('div', 'qf-client', row);
    const clientWidth = Math.max(0, width - SCROLL_WIDTH), clientHeight = Math.max(0, height - MENU_HEIGHT);
    this.client.style.width = `${clientWidth}px`;
    this.client.style.height = `${clientHeight}px`;
    this.page = Make('div', 'qf-page', this.client);
    this.page.id = 'qf-page';
    this.canvas = Make('canvas', 'qf-canvas', this.page);
    // What the page says, for a screen reader: a read-only document named after the
    // page's heading, announced as it changes. Inside the canvas, as what it shows: a
    // screen reader finds it there, and the browser never lays it out.
    this.text = Make('div', 'qf-page-text', this.canvas);
    this.text.setAttribute('role', 'document');
    this.text.setAttribute('aria-live', 'polite');
    this.text.setAttribute('aria-label', caption);
    this.layer = Make('div', 'qf-controls', this.page);
    this.controls = new Controls(this.layer, this.ink, this.reader);
    this.tools = Make('div', 'qf-toolbar', this.client);
    this.tools.setAttribute('role', 'toolbar');
    this.tools.setAttribute('aria-label', 'Toolbar');
    const scroll = Make('div', null, row);
    scroll.style.height = `${clientHeight}px`;
    scroll.style.width = `${SCROLL_WIDTH}px`;
    this.scrollBar = new ScrollBar(scroll, this.page.id, clientHeight, (request, track) => this.reader.scroll(request, track));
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
    if (!this.surface) this.surface = {};
    this.ink.setTarget(0, Ink.prepare(this.canvas, width, height, this.reader.ratio(), this.surface));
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
    const target = this.ink.targets.get(0);
    if (target) {
      const c = target.c;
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

  // Told to the page once the input is over, as the page's controls are.
  setPageText(text) {
    this.pageText = text;
    this.tellSoon();
  }

  setPageHeading(heading) {
    this.heading = heading;
    this.tellSoon();
  }

  tellSoon() {
    if (this.telling) return;
    this.telling = true;
    queueMicrotask(() => {
      this.telling = false;
      if (this.text.textContent !== this.pageText) this.text.textContent = this.pageText;
      const name = this.heading || this.caption;
      if (this.text.getAttribute('aria-label') !== name) this.text.setAttribute('aria-label', name);
    });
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
    const button = Make('button', 'qf-tool', this.tools);
    button.type = 'button';
    button.setAttribute('aria-label', name);
    button.dataset.command = String(id);
    button.addEventListener('click', () => this.reader.command(id, 0));
    const handle = this.nextTool++;
    // What the page keeps of a button is kept here: a field of a browser's object is slow
    // to read back.
    const tool = { button, bitmap: 0, enabled: true, images: new Map() };
    this.toolbar.set(handle, tool);
    this.showBitmap(tool, bitmap);
    this.moveToolbarButton(handle, left, top, right, bottom);
    return handle;
  }

  moveToolbarButton(handle, left, top, right, bottom) {
    const tool = this.toolbar.get(handle);
    if (!tool) return;
    Object.assign(tool.button.style, {
      left: `${left}px`, top: `${top}px`, width: `${right - left}px`, height: `${bottom - top}px`,
    });
  }

  // Said where a person (the button's tip) and a screen reader (its description) learn
  // what the button does, as on the desktop.
  toolbarKeys(handle, keys) {
    const tool = this.toolbar.get(handle);
    if (!tool) return;
    tool.button.title = `${tool.button.getAttribute('aria-label')} (${keys})`;
    tool.button.setAttribute('aria-description', keys);
  }

  // The disabled bitmaps are drawn for the purpose: shown as they are, not greyed.
  setToolbarButton(handle, bitmap, enabled) {
    const tool = this.toolbar.get(handle);
    if (!tool) return;
    this.showBitmap(tool, bitmap);
    if (tool.enabled !== enabled) tool.button.disabled = !(tool.enabled = enabled);
  }

  // Each bitmap a button has shown keeps its own <img>: switching between the enabled and
  // the disabled one, as page turns do, shows one and makes the other invisible. Shown once the
  // input is over, so that a bitmap replaced at once (the first page's) is never fetched.
  showBitmap(tool, bitmap) {
    if (tool.bitmap === bitmap) return;  // most page turns leave a button as it was
    tool.bitmap = bitmap;
    if (!this.toolsUnshown) {
      this.toolsUnshown = true;
      queueMicrotask(() => {
        this.toolsUnshown = false;
        for (const each of this.toolbar.values()) this.showImage(each);
      });
    }
  }

  showImage(tool) {
    const bitmap = tool.bitmap;
    let image = tool.images.get(bitmap);
    if (!image) {
      image = Make('img', null, tool.button);
      image.alt = '';
      // Small enough to decode with the paint: a button is never shown without its bitmap.
      image.decoding = 'sync';
      image.srcset = `bitmaps/${bitmap}@2x.png 2x`;
      image.src = `bitmaps/${bitmap}.png`;
      tool.images.set(bitmap, image);
    }
    for (const other of tool.images.values()) other.classList.toggle('qf-off', other !== image);
  }

  // Resolves once the toolbar's pictures have come (after the input that set them): the
  // next frame shows them, as they are decoded with the paint.
  async toolbarShown() {
    await null;
    return Promise.all([...this.tools.querySelectorAll('img:not(.qf-off)')].map(arrived));
  }
}
