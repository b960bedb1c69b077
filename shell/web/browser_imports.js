// The module's imports (browser.h), each handed to the page's script: Module['qf'], the
// front end object that page/js/reader.js gives the module when it makes it. Texts are
// the book's 8-bit characters, read here as Latin-1.
var QuillfoldImports = {
  $qfText: function (pointer, length) {
    var text = '';
    for (var at = 0; at < length; at += 4096) {
      text += String.fromCharCode.apply(null, HEAPU8.subarray(pointer + at, pointer + Math.min(length, at + 4096)));
    }
    return text;
  },
  // At most capacity - 1 characters and a NUL; characters past Latin-1 become '?'.
  $qfPutText: function (text, pointer, capacity) {
    if (capacity <= 0) return 0;
    var n = Math.min(text.length, capacity - 1);
    for (var i = 0; i < n; ++i) {
      var c = text.charCodeAt(i);
      HEAPU8[pointer + i] = c > 255 ? 63 : c;
    }
    HEAPU8[pointer + n] = 0;
    return n;
  },

  qf_text_width__deps: ['$qfText'],
  qf_text_width: function (font, text, length) { return Module['qf'].textWidth(font, qfText(text, length)); },
  qf_line_height: function (font) { return Module['qf'].lineHeight(font); },
  qf_average_char_width: function (font) { return Module['qf'].averageCharWidth(font); },
  qf_draw_text__deps: ['$qfText'],
  qf_draw_text: function (target, font, left, top, right, bottom, text, length, width, horizontal, vertical) {
    Module['qf'].drawText(target, font, left, top, right, bottom, qfText(text, length), width, horizontal, vertical);
  },
  qf_invert: function (target, left, top, right, bottom) { Module['qf'].invert(target, left, top, right, bottom); },
  qf_draw_bitmap: function (target, id, x, y) { Module['qf'].drawBitmap(target, id, x, y); },
  qf_erase: function (target) { Module['qf'].erase(target); },
  qf_load_bitmap: function (id) { Module['qf'].loadBitmap(id); },
  qf_page_fonts: function (pixels) { Module['qf'].pageFonts(pixels); },

  qf_control_create__deps: ['$qfText'],
  qf_control_create: function (kind, id, left, top, right, bottom, caption, length, limit) {
    return Module['qf'].createControl(kind, id, left, top, right, bottom, qfText(caption, length), limit);
  },
  qf_control_name__deps: ['$qfText'],
  qf_control_name: function (handle, name, length) { Module['qf'].nameControl(handle, qfText(name, length)); },
  qf_control_describe__deps: ['$qfText'],
  qf_control_describe: function (handle, text, length) {
    Module['qf'].describeControl(handle, qfText(text, length));
  },
  qf_control_picture: function (handle, id) { Module['qf'].controlPicture(handle, id); },
  qf_control_move: function (handle, left, top, right, bottom) {
    Module['qf'].moveControl(handle, left, top, right, bottom);
  },
  qf_control_show: function (handle, visible) { Module['qf'].showControl(handle, visible !== 0); },
  qf_control_focus: function (handle) { Module['qf'].focusControl(handle); },
  qf_control_destroy: function (handle) { Module['qf'].destroyControl(handle); },
  qf_control_text__deps: ['$qfPutText'],
  qf_control_text: function (handle, buffer, capacity) {
    return qfPutText(Module['qf'].controlText(handle), buffer, capacity);
  },
  qf_control_set_checked: function (handle, checked) { Module['qf'].setChecked(handle, checked !== 0); },
  qf_control_checked: function (handle) { return Module['qf'].isChecked(handle) ? 1 : 0; },

  qf_window_create__deps: ['$qfText'],
  qf_window_create: function (caption, length, width, height, clientWidth, clientHeight) {
    var client = Module['qf'].createWindow(qfText(caption, length), width, height);
    HEAP32[clientWidth >> 2] = client.width;
    HEAP32[clientHeight >> 2] = client.height;
  },
  qf_menu__deps: ['$qfText'],
  qf_menu: function (title, length) { Module['qf'].menu(qfText(title, length)); },
  qf_menu_item__deps: ['$qfText'],
  qf_menu_item: function (id, text, length) { Module['qf'].menuItem(id, qfText(text, length)); },
  qf_page_area: function (width, height) { Module['qf'].pageArea(width, height); },
  qf_scroll_bar: function (maximum, page, position) { Module['qf'].scrollBar(maximum, page, position); },
  qf_scroll_page: function (dy) { Module['qf'].scrollPage(dy); },
  qf_post_scroll: function (request) { Module['qf'].postScroll(request); },
  qf_post_close: function () { Module['qf'].postClose(); },
  qf_timer_start: function (id, milliseconds) { Module['qf'].startTimer(id, milliseconds); },
  qf_timer_stop: function (id) { Module['qf'].stopTimer(id); },
  qf_message__deps: ['$qfText'],
  qf_message: function (text, length, caption, captionLength) {
    Module['qf'].message(qfText(text, length), qfText(caption, captionLength));
  },
  qf_ask__deps: ['$qfText'],
  qf_ask: function (text, length, caption, captionLength) {
    Module['qf'].ask(qfText(text, length), qfText(caption, captionLength));
  },
  qf_page_text__deps: ['$qfText'],
  qf_page_text: function (text, length) { Module['qf'].pageText(qfText(text, length)); },
  qf_page_heading__deps: ['$qfText'],
  qf_page_heading: function (text, length) { Module['qf'].pageHeading(qfText(text, length)); },

  qf_toolbar_create__deps: ['$qfText'],
  qf_toolbar_create: function (id, name, length, bitmap, left, top, right, bottom) {
    return Module['qf'].createToolbarButton(id, qfText(name, length), bitmap, left, top, right, bottom);
  },
  qf_toolbar_move: function (handle, left, top, right, bottom) {
    Module['qf'].moveToolbarButton(handle, left, top, right, bottom);
  },
  qf_toolbar_set: function (handle, bitmap, enabled) { Module['qf'].setToolbarButton(handle, bitmap, enabled !== 0); },
  qf_toolbar_keys__deps: ['$qfText'],
  qf_toolbar_keys: function (handle, keys, length) { Module['qf'].toolbarKeys(handle, qfText(keys, length)); },

  qf_clock_ms: function () { return Date.now(); },
  qf_sound_play__deps: ['$qfText'],
  qf_sound_play: function (name, length) { Module['qf'].playSound(qfText(name, length)); },
  qf_sound_stop: function () { Module['qf'].stopSound(); },
  qf_storage_read: function (into, capacity) {
    var bytes = Module['qf'].storageRead();
    if (!bytes) return -1;
    if (into && capacity > 0) HEAPU8.set(bytes.subarray(0, Math.min(capacity, bytes.length)), into);
    return bytes.length;
  },
  qf_storage_write: function (bytes, length) {
    return Module['qf'].storageWrite(HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
  },
  qf_storage_failure__deps: ['$qfPutText'],
  qf_storage_failure: function (buffer, capacity) {
    return qfPutText(Module['qf'].storageFailure(), buffer, capacity);
  },
  qf_storage_held: function () { return Module['qf'].storageHeld() ? 1 : 0; },
};

mergeInto(LibraryManager.library, QuillfoldImports);
