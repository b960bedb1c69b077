// Fonts, measuring and drawing for the reader's canvases: the page's own and those of
// the owner-drawn buttons. The page fonts are the Open Sans faces the program carries
// (fonts/), loaded as web fonts before the first page under a family name of their own,
// so that an Open Sans installed on the machine never stands in for them.

const FAMILY = 'Quillfold Open Sans';
const FACES = [
  { weight: '300', url: 'fonts/OpenSans-Light.ttf' },
  { weight: '700', url: 'fonts/OpenSans-Bold.ttf' },
];
// The window's own font (push buttons, the edit box, the menu): the browser's sans serif.
export const WINDOW_FONT = '13px sans-serif';
const LIGHT = 0, BOLD = 1, WINDOW = 2;

export function loadFaces() {
  return Promise.all(FACES.map(async (face) => {
    const loaded = await new FontFace(FAMILY, `url(${face.url}) format('truetype')`, { weight: face.weight }).load();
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
    this.targets = new Map();  // drawing target -> 2D context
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
    c.font = this.font(font);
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
    if (c.font !== css) c.font = css;
    width = c.measureText(text).width;
    if (widths.size > 20000) widths.clear();
    widths.set(text, width);
    return width;
  }

  lineHeight(font) { return this.metricsOf(font).height; }
  averageCharWidth(font) { return this.metricsOf(font).average; }

  // A canvas drawn in CSS pixels at the screen's density, white, ready for black text.
  static prepare(canvas, width, height, ratio) {
    const w = Math.max(1, Math.round(width * ratio)), h = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    const c = canvas.getContext('2d');
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.textBaseline = 'alphabetic';
    c.imageSmoothingQuality = 'high';
    return c;
  }

  setTarget(target, context) {
    if (context) this.targets.set(target, context);
    else this.targets.delete(target);
  }

  erase(target) {
    const c = this.targets.get(target);
    if (!c) return;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = '#fff';
    c.fillRect(0, 0, c.canvas.width, c.canvas.height);
    c.restore();
    c.fillStyle = '#000';
  }

  // One line of text in its band: left, centred or right; at the band's top or centred
  // in it; clipped to the band only when it overflows it.
  drawText(target, font, left, top, right, bottom, text, horizontal, vertical) {
    const c = this.targets.get(target);
    if (!c) return;
    const css = this.font(font);
    if (c.font !== css) c.font = css;
    const m = this.metricsOf(font);
    const width = this.textWidth(font, text);
    let x = left;
    if (horizontal === 1) x = left + (right - left - width) / 2;
    else if (horizontal === 2) x = right - width;
    const lineHeight = m.ascent + m.descent;
    const y = (vertical === 0 ? top : top + (bottom - top - lineHeight) / 2) + m.ascent;
    const overflows = x < left || x + width > right || y - m.ascent < top - 0.5 || y + m.descent > bottom + 0.5;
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
    const c = this.targets.get(target);
    if (!c) return;
    c.save();
    c.globalCompositeOperation = 'difference';
    c.fillStyle = '#fff';
    c.fillRect(left, top, right - left, bottom - top);
    c.restore();
  }

  // At its natural size in CSS pixels; a picture not fetched yet is drawn when it comes.
  drawBitmap(target, id, x, y) {
    const c = this.targets.get(target);
    if (!c) return;
    const picture = this.pictures.ready(id, target);
    if (picture) c.drawImage(picture.image, x, y, picture.width, picture.height);
  }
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

  // Resolves once every picture asked for so far has come (or failed).
  settled() {
    const pending = [...this.images.values()].filter((image) => !image.complete);
    return Promise.all(pending.map((image) => image.decode().catch(() => {})));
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
