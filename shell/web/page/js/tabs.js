// One tab reads the book at a time, as one copy of the program runs on the desktop: the
// tab that holds the book holds a lock of the browser's named after it, which the
// browser lets go when the tab closes or crashes. A second tab asks the first to yield
// over a channel of the same name; the first saves the reading, gives the book up, and
// the second takes it with the reading just saved.

export class Tabs {
  constructor(name) {
    this.name = name;
    this.holding = false;
    this.release = null;
    this.onYield = null;  // the holder saves and ends its reading here
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
    if (this.channel) {
      this.channel.onmessage = (event) => {
        if (event.data === 'yield' && this.holding && this.onYield) this.onYield();
      };
    }
  }

  // A browser without locks (a page served over plain HTTP from another machine) cannot
  // tell tabs apart: each reads as if alone.
  get guarded() { return !!(navigator.locks && navigator.locks.request); }

  // True when this tab now holds the book; false when another one does. `early` is the
  // answer to the same request made before the book was known: its lock's release, or null
  // when it was refused, which is asked again now (the page this one replaced may not have
  // let go then).
  hold(early = null) {
    if (!this.guarded) {
      this.holding = true;
      return Promise.resolve(true);
    }
    if (early) {
      return early.then((release) => {
        if (!release) return this.hold();
        this.holding = true;
        this.release = release;
        return true;
      });
    }
    return new Promise((resolve) => {
      navigator.locks.request(this.name, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        return this.keep(resolve);
      });
    });
  }

  // Asks the holder to yield and resolves once this tab holds the book.
  takeOver() {
    if (!this.guarded) return this.hold();
    return new Promise((resolve) => {
      // Asked again until granted: a holder still loading the book may miss the first ask.
      const ask = () => this.channel && this.channel.postMessage('yield');
      const again = setInterval(ask, 250);
      navigator.locks.request(this.name, () => {
        clearInterval(again);
        return this.keep(resolve);
      });
      ask();
    });
  }

  keep(resolve) {
    this.holding = true;
    resolve(true);
    return new Promise((release) => {
      this.release = release;
    });
  }

  // Lets the book go, for another tab to take.
  letGo() {
    this.holding = false;
    if (this.release) this.release();
    this.release = null;
  }
}
