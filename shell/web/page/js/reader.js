// The reader in a browser tab: loads the program (glimmerdeep.wasm) and the carried page
// fonts, takes the book for this tab, starts the reader and hands it every input; keeps
// the reading in the browser's storage, saved whenever the tab is hidden or closed; and
// moves a reading to and from a file.
import { Dialogs } from './dialogs.js';
import { Ink, Pictures, loadFaces } from './ink.js';
import { Sound } from './sound.js';
import { Storage, download } from './storage.js';
import { Tabs } from './tabs.js';
import { ReaderWindow } from './window.js';

const LARGEST_FILE = 1 << 20;
const TAKE_OVER = 'quillfold-take-over';
// The keys the page acts on (platform::Key).
const PAGE_KEYS = { ArrowUp: 2, ArrowDown: 3, PageUp: 4, PageDown: 5, Home: 6, End: 7 };
const KEY_PAGE_UP = 4, KEY_PAGE_DOWN = 5;
// Keys a chord may be made of (platform::Key), for the toolbar's keys, which the program
// knows (shell/toolbar_keys.h); a letter is Letter with the letter itself.
const CHORD_KEYS = {
  Tab: 0, Enter: 1, ArrowUp: 2, ArrowDown: 3, PageUp: 4, PageDown: 5, Home: 6, End: 7, ArrowLeft: 8,
  ArrowRight: 9, Backspace: 10, F1: 11, F6: 12,
};
const KEY_LETTER = 13, KEY_F1 = 11;
const SHIFT = 1, CONTROL = 2, ALT = 4;

const place = document.getElementById('reader');
const links = document.getElementById('reading-links');
// The book's reading is kept under its state file's name, which names its lock too.
let fileName = window.qfEarly.fileName;
let title = 'Glimmerdeep';
const dialogs = new Dialogs(title);
let storage = new Storage(fileName);
let tabs = null;
const sound = new Sound(SOUND_FILES);  // the sounds the site carries, listed at build time
let module = null;
let state = 'loading';
let unsavedWhy = '';  // a save that failed while the tab was hidden, said when it shows again

function setState(next) {
  state = next;
  document.body.dataset.state = next;
  for (const button of links.querySelectorAll('button')) button.disabled = next !== 'reading';
}

function ratio() { return window.devicePixelRatio || 1; }

function cString(pointer) {
  const heap = module.HEAPU8;
  let end = pointer;
  while (heap[end]) ++end;
  return String.fromCharCode.apply(null, heap.subarray(pointer, end));
}

// ---- What the program asks of the page (shell/web/browser.h) -------------------------

let win = null;
const pictures = new Pictures(() => picturesArrived());
const ink = new Ink(pictures);
let repaintAsked = false;

// A picture that came after the paint that wanted it: that paint is done again.
function picturesArrived() {
  if (repaintAsked) return;
  repaintAsked = true;
  queueMicrotask(() => {
    repaintAsked = false;
    if (!win || state !== 'reading') return;
    const missed = [...pictures.missed];
    pictures.missed.clear();
    for (const target of missed) {
      if (target === 0) module._qf_repaint();
      else win.controls.unpaint(target);
    }
  });
}

const reader = {
  command: (id, code) => module._qf_command(id, code),
  scroll: (request, track) => module._qf_scroll(request, track),
  timer: (id) => module._qf_timer(id),
  editKey: (id, key) => module._qf_edit_key(id, key) !== 0,
  drawItem: (id, handle, width, height) => module._qf_draw_item(id, handle, width, height),
  reveal: (top, bottom) => state === 'reading' && win && win.reveal(top, bottom),
  ratio,
};

const front = {
  textWidth: (font, text) => ink.textWidth(font, text),
  lineHeight: (font) => ink.lineHeight(font),
  averageCharWidth: (font) => ink.averageCharWidth(font),
  drawText: ink.drawText.bind(ink),
  invert: ink.invert.bind(ink),
  drawBitmap: ink.drawBitmap.bind(ink),
  erase: (target) => ink.erase(target),
  loadBitmap: (id) => pictures.load(id),
  pageFonts: (pixels) => ink.setPageFonts(pixels),

  createControl: (...args) => win.controls.create(...args),
  nameControl: (handle, name) => win.controls.name(handle, name),
  describeControl: (handle, text) => win.controls.describe(handle, text),
  controlPicture: (handle, id) => win.controls.picture(handle, id),
  moveControl: (handle, ...rect) => win.controls.move(handle, ...rect),
  showControl: (handle, visible) => win.controls.show(handle, visible),
  focusControl: (handle) => win.controls.focus(handle),
  destroyControl: (handle) => win.controls.destroy(handle),
  controlText: (handle) => win.controls.text(handle),
  setChecked: (handle, checked) => win.controls.setChecked(handle, checked),
  isChecked: (handle) => win.controls.isChecked(handle),

  createWindow: (caption, width, height) => {
    win = new ReaderWindow(place, ink, reader);
    return win.create(caption, width, height);
  },
  menu: (text) => win.menu.setTitle(text),
  menuItem: (id, text) => win.menu.addItem(id, text),
  pageArea: (width, height) => win.pageArea(width, height),
  scrollBar: (maximum, page, position) => win.scrollBar.set(maximum, page, position),
  scrollPage: (dy) => win.scrollPage(dy),
  // Posted: handled once the input that asked for it is over.
  postScroll: (request) => setTimeout(() => state === 'reading' && module._qf_scroll(request, 0), 0),
  postClose: () => setTimeout(() => dialogs.whenIdle(() => close()), 0),
  startTimer: (id, milliseconds) => win.startTimer(id, milliseconds),
  stopTimer: (id) => win.stopTimer(id),
  message: (text, caption) => { dialogs.message(text, caption); },
  ask: (text, caption) => {
    dialogs.ask(text, caption).then((yes) => state === 'reading' && module._qf_answer(yes ? 1 : 0));
  },
  pageText: (text) => win.setPageText(text),
  pageHeading: (heading) => win.setPageHeading(heading),

  createToolbarButton: (...args) => win.createToolbarButton(...args),
  moveToolbarButton: (...args) => win.moveToolbarButton(...args),
  setToolbarButton: (...args) => win.setToolbarButton(...args),
  toolbarKeys: (handle, keys) => win.toolbarKeys(handle, keys),

  playSound: (name) => sound.play(name),
  stopSound: () => sound.stop(),
  storageRead: () => storage.read(),
  storageWrite: (bytes) => {
    if (!tabs.holding) {
      storage.failure = 'the book is read in another tab now';
      return false;
    }
    return storage.write(bytes);
  },
  storageFailure: () => storage.failure,
  storageHeld: () => !!tabs && tabs.holding && storage.usable,
};

// ---- Start-up ------------------------------------------------------------------------

// The page's head has the program compiled as it arrives.
function loadProgram() {
  return createGlimmerdeep({
    qf: front,
    instantiateWasm(imports, receive) {
      window.qfEarly.program.then((program) => WebAssembly.instantiate(program, imports)).then((instance) => receive(instance), (error) => {
        earlyLock(false);
        setState('refused');
        notice(`The program could not be loaded: ${error.message || error}.`, null);
      });
      return {};
    },
  });
}

function browserVersion() {
  const found = /(?:Chrome|Chromium|Firefox|Version)\/(\d+)(?:\.(\d+))?/.exec(navigator.userAgent);
  return found ? [Number(found[1]), Number(found[2] || 0)] : [0, 0];
}

function seedAsked() {
  const seed = new URLSearchParams(location.search).get('seed');
  return seed !== null && /^\d{1,9}$/.test(seed) ? Number(seed) : -1;
}

function start() {
  const [major, minor] = browserVersion();
  setState('reading');
  if (!module._qf_start(window.innerHeight, major, minor, seedAsked())) {
    tabs.letGo();
    notice(storage.usable ? `The reading of ${title} could not be opened.`
      : 'This browser keeps nothing for this page, so the reading cannot be kept.', null);
    setState('refused');
    return;
  }
  firstPagePainted();
}

// Marked once the first page stands with its pictures and the toolbar's, in the frame
// after it was drawn.
async function firstPagePainted() {
  await Promise.all([pictures.settled(), win.toolbarShown()]);
  await new Promise((resolve) => queueMicrotask(resolve));
  requestAnimationFrame(() => setTimeout(() => {
    performance.mark('quillfold-first-page');
    document.body.dataset.firstPage = 'painted';
  }, 0));
}

function notice(text, action) {
  if (win) win.remove();
  win = null;
  const box = document.createElement('div');
  box.className = 'qf-notice';
  const words = document.createElement('p');
  words.textContent = text;
  box.append(words);
  if (action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = action.label;
    button.addEventListener('click', action.run);
    box.append(button);
    queueMicrotask(() => button.focus());
  }
  place.replaceChildren(box);
}

// Another tab holds the book: the reader says so and offers to read here instead.
async function elsewhere() {
  setState('elsewhere');
  const here = await dialogs.show(
    `${title} is open in another tab. Read it here instead? That tab saves the reading and hands it over.`,
    title, [{ label: 'Read here', value: true }, { label: 'Leave it there', value: false, primary: true }]);
  if (here) return takeOver();
  notice(`${title} is being read in another tab.`, { label: 'Read here instead', run: takeOver });
  return undefined;
}

async function takeOver() {
  notice(`Waiting for the other tab to hand ${title} over...`, null);
  setState('waiting');
  await tabs.takeOver();
  start();
}

// A book file named by the address (?book=FILE, an author's book) or the one the
// program carries.
async function bookFile() {
  const asked = new URLSearchParams(location.search).get('book');
  if (!asked) return null;
  const response = await fetch(asked);
  if (!response.ok) throw new Error(`${asked}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

function openBook(bytes) {
  let opened;
  if (!bytes) {
    opened = module._qf_open_book(0, 0);
  } else {
    const at = module._malloc(Math.max(1, bytes.length));
    module.HEAPU8.set(bytes, at);
    opened = module._qf_open_book(at, bytes.length);
    module._free(at);
  }
  if (!opened) return cString(module._qf_book_text(2)) || 'it is not a book';
  fileName = cString(module._qf_book_text(0));
  title = cString(module._qf_book_text(1)) || title;
  document.title = title;
  dialogs.title = title;
  storage = new Storage(fileName);
  tabs = new Tabs(fileName.replace(/\.dat$/, ''));
  tabs.onYield = () => yieldBook();
  return '';
}

// The lock index.html asked for, when it is this book's and this start-up may use it;
// otherwise it is let go.
function earlyLock(usable) {
  const early = window.qfEarly.lock;
  if (!early) return null;
  if (usable && fileName === window.qfEarly.fileName) return early;
  early.then((release) => release && release());
  return null;
}

async function main() {
  setState('loading');
  const asked = sessionStorage.getItem(TAKE_OVER) === '1';
  sessionStorage.removeItem(TAKE_OVER);
  const loads = Promise.all([loadProgram(), loadFaces(), bookFile()]);
  // The first use of the browser's storage opens it, which takes milliseconds: done while
  // the program loads rather than when the reader starts.
  setTimeout(() => storage.read(), 0);
  let bytes;
  try {
    [module, , bytes] = await loads;
  } catch (error) {
    earlyLock(false);
    setState('refused');
    notice(`The book could not be loaded: ${error.message || error}.`, null);
    return;
  }
  const problem = openBook(bytes);
  if (problem) {
    earlyLock(false);
    setState('refused');
    notice(`The book could not be opened: ${problem}.`, null);
    return;
  }
  const early = earlyLock(!asked);
  if (asked) {
    takeOver();
  } else if (await tabs.hold(early)) {
    start();
  } else {
    elsewhere();
  }
}

// ---- Saving, closing and yielding ----------------------------------------------------

function save() {
  if (state !== 'reading') return true;
  if (module._qf_save()) return true;
  unsavedWhy = cString(module._qf_save_failure());
  return false;
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') {
    save();
  } else if (unsavedWhy && state === 'reading') {
    const why = unsavedWhy;
    unsavedWhy = '';
    dialogs.message(`The reading could not be saved: ${why}. The stored reading is left as it was.`, title);
  }
});
window.addEventListener('pagehide', () => save());

// Exit: the reading saved while the window still stands (a failure may be tried again),
// then the window goes.
async function close() {
  if (state !== 'reading') return;
  while (!save()) {
    const again = await dialogs.show(
      `The reading could not be saved: ${unsavedWhy}.\n\nThe stored reading is left as it was; closing now loses what was read since it was last saved.`,
      title, [{ label: 'Try Again', value: true, primary: true }, { label: 'Close Anyway', value: false }]);
    unsavedWhy = '';
    if (!again) break;
  }
  const saved = module._qf_finish() !== 0;
  tabs.letGo();
  setState('closed');
  notice(saved ? `${title} is closed; the reading is saved.` : `${title} is closed; the reading could not be saved.`,
    { label: `Open ${title} again`, run: () => location.reload() });
}

// Another tab takes the book: the reading saved and handed over, this window gone.
function yieldBook() {
  if (state !== 'reading') return;
  const saved = module._qf_finish() !== 0;
  tabs.letGo();
  setState('yielded');
  notice(saved ? `${title} is now read in another tab; the reading went with it.`
    : `${title} is now read in another tab; the reading could not be saved here, so it goes on from where it was last saved.`,
  {
    label: 'Read here instead',
    run: () => {
      sessionStorage.setItem(TAKE_OVER, '1');
      location.reload();
    },
  });
}

// ---- The reading as a file -----------------------------------------------------------

function downloadReading() {
  if (state !== 'reading') return;
  if (!save()) {
    const why = unsavedWhy;
    unsavedWhy = '';
    dialogs.message(`The reading could not be saved, so there is nothing new to download: ${why}.`, title);
    return;
  }
  download(storage.read() || new Uint8Array(0), fileName);
}

function readingProblem(bytes) {
  const at = module._malloc(Math.max(1, bytes.length));
  if (!at) return 'there is no room to read it';
  module.HEAPU8.set(bytes, at);
  const problem = cString(module._qf_reading_problem(at, bytes.length));
  module._free(at);
  return problem;
}

// A file is taken only as start-up would take it; anything else is refused and changes
// nothing. A good one becomes the stored reading and the book opens again on it.
async function openReading(file) {
  if (state !== 'reading' || !file) return;
  const refuse = (why) => dialogs.message(`${file.name} cannot be read as a reading of ${title}: ${why}. Nothing was changed.`, 'Open a Reading');
  if (file.size > LARGEST_FILE) return refuse(`it holds ${file.size} bytes, far more than a reading`);
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return refuse('the browser could not read the file');
  }
  const problem = readingProblem(bytes);
  if (problem) return refuse(problem);
  if (!(await dialogs.ask(`Read on from ${file.name}? The reading in this tab is replaced by it.`, 'Open a Reading'))) return undefined;
  if (state !== 'reading') return undefined;
  if (!storage.write(bytes)) return dialogs.message(`${file.name} could not be stored: ${storage.failure}. Nothing was changed.`, 'Open a Reading');
  // The reading in this tab is not saved over the one just stored.
  setState('reopening');
  location.reload();
  return undefined;
}

// ---- Inputs ----------------------------------------------------------------------------

// A key with its modifiers goes to the reader first, as the desktop's shortcuts do; one it
// takes as a toolbar key goes no further (the browser's own use of it included). An edit
// box keeps the keys it edits with.
function offerChord(event) {
  if (event.metaKey) return false;
  const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : '';
  const key = letter ? KEY_LETTER : CHORD_KEYS[event.key];
  if (key === undefined) return false;
  const modifiers = (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CONTROL : 0) | (event.altKey ? ALT : 0);
  const target = event.target;
  const inEditBox = target.classList && target.classList.contains('qf-edit');
  if (inEditBox && !(modifiers & (CONTROL | ALT)) && key !== KEY_F1) return false;
  if (!module._qf_key_chord(key, letter ? letter.charCodeAt(0) : 0, modifiers)) return false;
  event.preventDefault();
  return true;
}

document.addEventListener('keydown', (event) => {
  if (state !== 'reading' || !win || dialogs.open) return;
  if (win.menu.shortcut(event)) return;
  if (event.defaultPrevented || win.menu.isOpen) return;
  if (offerChord(event)) return;
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  const key = PAGE_KEYS[event.key];
  const target = event.target;
  if (key === undefined || !(target === document.body || target === document.documentElement || win.contains(target))) return;
  // An edit box keeps Home, End and the arrows for its own text; its Up and Down reach
  // the reader through the box itself.
  if (target.classList && target.classList.contains('qf-edit') && key !== KEY_PAGE_UP && key !== KEY_PAGE_DOWN) return;
  event.preventDefault();
  module._qf_key(key);
});

matchMedia(`(resolution: ${ratio()}dppx)`).addEventListener('change', function changed() {
  matchMedia(`(resolution: ${ratio()}dppx)`).addEventListener('change', changed, { once: true });
  pictures.setDensity(ratio());
  if (!win || state !== 'reading') return;
  win.redrawAtDensity();
  module._qf_repaint();
}, { once: true });

document.getElementById('download-reading').addEventListener('click', downloadReading);
const chooser = document.getElementById('reading-file');
document.getElementById('open-reading').addEventListener('click', () => chooser.click());
chooser.addEventListener('change', () => {
  const file = chooser.files && chooser.files[0];
  chooser.value = '';
  openReading(file);
});

main();
