// The reader's boxes as in-page modal dialogs, one at a time, in the order asked for: a
// message with OK, a question with Yes and No (No the default: a stray Enter must not
// wipe a reading). The page behind takes no input while one is open; the focus goes back
// where it was when the last one closes.

export class Dialogs {
  constructor(title) {
    this.title = title;  // the caption of a box that has none of its own
    this.queue = [];
    this.current = null;
    this.returnFocus = null;
    this.idle = [];  // run once no box is open
  }

  get open() { return this.current !== null; }

  // buttons: [{ label, value, primary }]; the last one is what Escape answers.
  show(text, caption, buttons) {
    return new Promise((resolve) => {
      this.queue.push({ text, caption: caption || this.title, buttons, resolve });
      if (!this.current) this.next();
    });
  }

  message(text, caption) { return this.show(text, caption, [{ label: 'OK', value: true, primary: true }]); }

  ask(text, caption) {
    return this.show(text, caption, [
      { label: 'Yes', value: true },
      { label: 'No', value: false, primary: true },
    ]);
  }

  // Runs `action` when no box is open, at once if none is.
  whenIdle(action) {
    if (!this.current) action();
    else this.idle.push(action);
  }

  next() {
    const box = this.queue.shift();
    if (!box) {
      this.current = null;
      const back = this.returnFocus;
      this.returnFocus = null;
      if (back && back.isConnected) back.focus({ preventScroll: true });
      for (const action of this.idle.splice(0)) action();
      return;
    }
    if (!this.returnFocus) this.returnFocus = document.activeElement;
    this.current = box;
    const dialog = document.createElement('dialog');
    dialog.className = 'qf-box';
    const heading = document.createElement('h2');
    heading.id = 'qf-box-caption';
    heading.textContent = box.caption;
    const body = document.createElement('p');
    body.id = 'qf-box-text';
    body.textContent = box.text;
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.setAttribute('aria-describedby', body.id);
    const row = document.createElement('div');
    row.className = 'qf-box-buttons';
    let primary = null;
    const close = (value) => {
      dialog.close();
      dialog.remove();
      box.resolve(value);
      this.next();
    };
    for (const choice of box.buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = choice.label;
      button.addEventListener('click', () => close(choice.value));
      row.append(button);
      if (choice.primary) primary = button;
    }
    const escape = box.buttons[box.buttons.length - 1].value;
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      close(escape);
    });
    dialog.append(heading, body, row);
    document.body.append(dialog);
    dialog.showModal();
    if (primary) primary.focus();
  }
}
