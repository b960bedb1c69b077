// Fonts, measuring and drawing for the reader's canvases: the page's own and those of
// the owner-drawn buttons. The page fonts are the Open Sans faces the program carries
// (fonts/), loaded as web fonts before the first page under a family name of their own,
// so that an Open Sans installed on the machine never stands in for them.

const FAMILY = 'Quillfold Open Sans';
const FACES = [
  { weight: '300', url: 'fonts/OpenSans-Light.woff2' },
  { weight: '700', url: 'fonts/OpenSans-Bold.woff2' },
];
// The window's own font (push buttons, the edit box, the menu): the browser's sans serif.
export const WINDOW_FONT = '13px sans-serif';
const LIGHT = 0, BOLD = 1, WINDOW = 2;

export function loadFaces() {
  return Promise.all(FACES.map(async (face) => {
    const loaded = await new FontFace(FAMILY, `url(${face.url}) format('woff2')`, { weight: face.weight }).load();
    document.fonts.add(loaded);
  }));
}

// Widths and metrics by page font: 0 Light, 1 Bold, 2 the window's font.
export class Ink {
  constructor(pictures) {
    this.pictures = pictures;
    this.measuring = document.createElement('canvas').getContext('2d');
    this.css = ['', '', WINDOW_FONT];
    this.widths = [new Map(), new Map(), new Map()];
    this.metrics = [null, null, null];
    // Drawing target -> its 2D context and the font set on it. What the page keeps of its
    // own on a browser's objects costs a slow look-up each time; here it is a plain field.
    this.targets = new Map();
    this.measuringFont = null;
    this.setPageFonts(21);
  }

  setPageFonts(pixels) {
    this.css[LIGHT] = `300 ${pixels}px "${FAMILY}"`;
    this.css[BOLD] = `700 ${pixels}px "${FAMILY}"`;
    for (const font of [LIGHT, BOLD]) {
      this.widths[font].clear();
      this.metrics[font] = null;
    }
  }

  font(font) { return this.css[font] || this.css[WINDOW]; }

  // Ascent and descent as the font tells them; the line height is both rounded, as the
  // desktop's font metrics give it.
  metricsOf(font) {
    let m = this.metrics[font];
    if (m) return m;
    const c = this.measuring;
    c.font = this.measuringFont = this.font(font);
    const box = c.measureText('Hg');
    const alphabet = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';
    m = {
      ascent: box.fontBoundingBoxAscent,
      descent: box.fontBoundingBoxDescent,
      height: Math.round(box.fontBoundingBoxAscent) + Math.round(box.fontBoundingBoxDescent),
      average: Math.round(c.measureText(alphabet).width / alphabet.length),
    };
    this.metrics[font] = m;
    return m;
  }

  // Each text's width is measured once per font size: the layout measures the same words
  // at every pass and every page turn.
  textWidth(font, text) {
    const widths = this.widths[font] || this.widths[WINDOW];
    let width = widths.get(text);
    if (width !== undefined) return width;
    const c = this.measuring;
    const css = this.font(font);
    if (this.measuringFont !== css) c.font = this.measuringFont = css;
    width = c.measureText(text).width;
    if (widths.size > 20000) widths.clear();
    widths.set(text, width);
    return width;
  }

  lineHeight(font) { return this.metricsOf(font).height; }
  averageCharWidth(font) { return this.metricsOf(font).average; }

  // A canvas drawn in CSS pixels at the screen's density, ready for black text. `kept`
  // holds what was set on it last (a plain object of the caller's: the browser's own
  // objects are slow to read back).
  static prepare(canvas, width, height, ratio, kept) {
    const w = Math.max(1, Math.round(width * ratio)), h = Math.max(1, Math.round(height * ratio));
    // Giving a canvas its size, even the same one, clears it and its context's settings.
    if (kept.w !== w || kept.h !== h || kept.ratio !== ratio) {
      canvas.width = kept.w = w;
      canvas.height = kept.h = h;
      canvas.style.width = `${width}px`;
      canvas.style.height = `${height}px`;
      kept.ratio = ratio;
      const c = kept.c || (kept.c = canvas.getContext('2d'));
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      c.textBaseline = 'alphabetic';
      c.imageSmoothingQuality = 'high';
    }
    return kept.c;
  }

  setTarget(target, context) {
    if (context) this.targets.set(target, { c: context, font: null });
    else this.targets.delete(target);
  }

  erase(target) {
    const t = this.targets.get(target);
    if (!t) return;
    const c = t.c;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = '#fff';
    c.fillRect(0, 0, c.canvas.width, c.canvas.height);
    c.restore();
    c.fillStyle = '#000';
  }

  // One line of text in its band: left, centred or right; at the band's top or centred
  // in it; clipped to the band only when it overflows it by more than the layout's
  // rounding of its width. `width` is the text's, as the layout measured it.
  drawText(target, font, left, top, right, bottom, text, width, horizontal, vertical) {
    const t = this.targets.get(target);
    if (!t) return;
    const c = t.c;
    const css = this.css[font] || this.css[WINDOW];
    if (t.font !== css) c.font = t.font = css;
    const m = this.metrics[font] || this.metricsOf(font);
    let x = left;
    if (horizontal === 1) x = left + (right - left - width) / 2;
    else if (horizontal === 2) x = right - width;
    const lineHeight = m.ascent + m.descent;
    const y = (vertical === 0 ? top : top + (bottom - top - lineHeight) / 2) + m.ascent;
    const overflows = x < left - 1 || x + width > right + 1 || y - m.ascent < top - 1 || y + m.descent > bottom + 1;
    if (!overflows) {
      c.fillText(text, x, y);
      return;
    }
    c.save();
    c.beginPath();
    c.rect(left, top, right - left, bottom - top);
    c.clip();
    c.fillText(text, x, y);
    c.restore();
  }

  // White minus each pixel: light on dark for a title.
  invert(target, left, top, right, bottom) {
    const t = this.targets.get(target);
    if (!t) return;
    const c = t.c;
    c.save();
    c.globalCompositeOperation = 'difference';
    c.fillStyle = '#fff';
    c.fillRect(left, top, right - left, bottom - top);
    c.restore();
  }

  // At its natural size in CSS pixels; a picture not fetched yet is drawn when it comes.
  drawBitmap(target, id, x, y) {
    const t = this.targets.get(target);
    if (!t) return;
    const c = t.c;
    const picture = this.pictures.ready(id, target);
    if (picture) c.drawImage(picture.image, x, y, picture.width, picture.height);
  }
}

// Resolves once an image has come or failed to.
export function arrived(image) {
  if (image.complete) return Promise.resolve();
  return new Promise((resolve) => {
    image.addEventListener('load', resolve, { once: true });
    image.addEventListener('error', resolve, { once: true });
  });
}

// The book's pictures and the toolbar's bitmaps, as the PNG files rendered at build
// time: at 2x on a screen of more than one device pixel to the CSS pixel.
export class Pictures {
  constructor(onArrival) {
    this.onArrival = onArrival;
    this.dense = window.devicePixelRatio > 1;
    this.images = new Map();
    this.waiting = 0;
    this.missed = new Set();  // targets that drew before their picture came
  }

  url(id, dense = this.dense) { return `bitmaps/${id}${dense ? '@2x' : ''}.png`; }

  setDensity(ratio) {
    const dense = ratio > 1;
    if (dense === this.dense) return false;
    this.dense = dense;
    this.images.clear();
    return true;
  }

  load(id) {
    let image = this.images.get(id);
    if (image) return image;
    image = new Image();
    image.decoding = 'async';
    ++this.waiting;
    const done = () => {
      --this.waiting;
      this.onArrival();
    };
    image.onload = done;
    image.onerror = done;
    image.src = this.url(id);
    this.images.set(id, image);
    return image;
  }

  // Resolves once every picture asked for so far has come (or failed), and so has been
  // drawn.
  settled() {
    return Promise.all([...this.images.values()].map(arrived));
  }

  ready(id, target) {
    const image = this.load(id);
    if (!image.complete || image.naturalWidth === 0) {
      this.missed.add(target);
      return null;
    }
    const scale = this.dense ? 2 : 1;
    return { image, width: image.naturalWidth / scale, height: image.naturalHeight / scale };
  }
}
