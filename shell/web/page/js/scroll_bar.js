// The window's vertical scroll bar, drawn by the page: arrows, a track and a thumb. It
// only shows the reader's numbers (0..maximum, `page` at once, the position up to
// maximum - page + 1) and turns the mouse into the reader's scroll requests; the reader
// decides where it goes. Visible but disabled while there is nothing to scroll.

// The reader's scroll requests (platform::ScrollRequest).
export const LINE_UP = 0, LINE_DOWN = 1, PAGE_UP = 2, PAGE_DOWN = 3, THUMB_TRACK = 6, THUMB_POSITION = 7,
  END_SCROLL = 8;
const REPEAT_DELAY = 350, REPEAT_EVERY = 50, SMALLEST_THUMB = 16;
const ARROW = 17;  // each arrow's height (reader.css)

export class ScrollBar {
  // `height`: the bar's own, from which the track's length follows without asking the
  // page to lay itself out.
  constructor(element, controlsId, height, request) {
    this.request = request;  // (request, trackPosition)
    this.maximum = 0;
    this.page = 0;
    this.position = 0;
    this.element = element;
    element.className = 'qf-scroll';
    element.setAttribute('role', 'scrollbar');
    element.setAttribute('aria-orientation', 'vertical');
    element.setAttribute('aria-controls', controlsId);
    element.setAttribute('aria-label', 'Page position');
    element.setAttribute('aria-valuemin', '0');
    this.said = {};  // what the page shows now, kept here: reading it back from the page is slow
    const arrow = (className, request) => {
      const button = document.createElement('div');
      button.className = className;
      button.setAttribute('aria-hidden', 'true');
      this.repeats(button, () => request);
      return button;
    };
    this.up = arrow('qf-scroll-up', LINE_UP);
    this.track = document.createElement('div');
    this.track.className = 'qf-scroll-track';
    this.thumb = document.createElement('div');
    this.thumb.className = 'qf-scroll-thumb';
    this.track.append(this.thumb);
    this.down = arrow('qf-scroll-down', LINE_DOWN);
    element.append(this.up, this.track, this.down);
    this.length = Math.max(0, height - 2 * ARROW);
    this.repeats(this.track, (event) => {
      if (event.target === this.thumb) return null;
      const thumb = this.thumb.getBoundingClientRect();
      return event.clientY < thumb.top ? PAGE_UP : event.clientY >= thumb.bottom ? PAGE_DOWN : null;
    });
    this.dragging(this.thumb);
  }

  get last() { return Math.max(0, this.maximum - this.page + 1); }
  get enabled() { return this.last > 0; }

  // Shown once the input is over, as the page's controls are (controls.js, settle).
  set(maximum, page, position) {
    if (maximum === this.maximum && page === this.page && position === this.position && this.shown) return;
    this.maximum = maximum;
    this.page = page;
    this.position = position;
    if (this.showing) return;
    this.showing = true;
    queueMicrotask(() => this.show());
  }

  // Only what changed is told to the page: each change has the browser work out the bar's
  // style again at the page turn's end.
  show() {
    this.showing = false;
    this.shown = true;
    const enabled = this.enabled;
    const said = this.said;
    if (said.enabled !== enabled) {
      this.element.classList.toggle('qf-disabled', !enabled);
      this.element.setAttribute('aria-disabled', String(!enabled));
      said.enabled = enabled;
    }
    if (said.last !== this.last) this.element.setAttribute('aria-valuemax', String(said.last = this.last));
    if (said.position !== this.position) this.element.setAttribute('aria-valuenow', String(said.position = this.position));
    const length = this.length;
    const thumb = enabled && length > 0;
    if (said.thumb !== thumb) this.thumb.hidden = !(said.thumb = thumb);
    if (!thumb) return;
    const size = Math.min(length, Math.max(SMALLEST_THUMB, Math.round((length * this.page) / (this.maximum + 1))));
    const top = Math.round(((length - size) * this.position) / this.last);
    this.thumbSize = size;
    if (said.size !== size) this.thumb.style.height = `${said.size = size}px`;
    if (said.top !== top) this.thumb.style.top = `${said.top = top}px`;
  }

  // A press that goes on repeats its request, as a held arrow does.
  repeats(element, requestOf) {
    element.addEventListener('pointerdown', (event) => {
      if (!this.enabled || event.button !== 0) return;
      const request = requestOf(event);
      if (request === null) return;
      event.preventDefault();
      this.request(request, this.position);
      let timer = setTimeout(function again() {
        this.request(request, this.position);
        timer = setTimeout(again.bind(this), REPEAT_EVERY);
      }.bind(this), REPEAT_DELAY);
      const stop = () => {
        clearTimeout(timer);
        this.request(END_SCROLL, this.position);
        window.removeEventListener('pointerup', stop);
        window.removeEventListener('pointercancel', stop);
      };
      window.addEventListener('pointerup', stop);
      window.addEventListener('pointercancel', stop);
    });
  }

  // The thumb dragged: where it stands, as a position, with every move.
  dragging(thumb) {
    thumb.addEventListener('pointerdown', (event) => {
      if (!this.enabled || event.button !== 0) return;
      event.preventDefault();
      thumb.setPointerCapture(event.pointerId);
      const startY = event.clientY, startTop = thumb.offsetTop;
      let track = this.position;
      const move = (moved) => {
        const room = this.length - this.thumbSize;
        const top = Math.min(room, Math.max(0, startTop + moved.clientY - startY));
        track = room > 0 ? Math.round((top * this.last) / room) : 0;
        this.request(THUMB_TRACK, track);
      };
      const end = () => {
        thumb.removeEventListener('pointermove', move);
        thumb.removeEventListener('pointerup', end);
        thumb.removeEventListener('pointercancel', end);
        this.request(THUMB_POSITION, track);
        this.request(END_SCROLL, track);
      };
      thumb.addEventListener('pointermove', move);
      thumb.addEventListener('pointerup', end);
      thumb.addEventListener('pointercancel', end);
    });
  }

  // The wheel over the page moves the thumb, as the desktop's does.
  wheel(event) {
    if (!this.enabled) return;
    const lines = event.deltaMode === 1 ? event.deltaY * 16 : event.deltaMode === 2 ? event.deltaY * this.page : event.deltaY;
    if (lines === 0) return;
    event.preventDefault();
    const wanted = Math.min(this.last, Math.max(0, Math.round(this.position + lines)));
    this.request(THUMB_TRACK, wanted);
  }
}
