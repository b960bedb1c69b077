#pragma once
// What the web front end asks of the page it runs in: functions of the page's script
// (page/js/), reached through the module's import table (browser_imports.js). Texts go
// out as a pointer and a length of the book's 8-bit characters, read as Latin-1; the
// page copies them before it returns. Rectangles are left, top, right, bottom in the
// client area's CSS pixels.
#include <cstdint>

extern "C" {

// ---- Drawing: `target` is the page (0), measuring only (-1) or an owner-drawn button's
// handle (web_canvas.h)
double qf_text_width(int font, const char* text, int length);
// Line height (ascent + descent, each rounded) and, for the window font, the average
// character width.
int qf_line_height(int font);
int qf_average_char_width(int font);
// `width` is the text's as the layout measured it.
void qf_draw_text(int target, int font, int left, int top, int right, int bottom, const char* text, int length,
                  double width, int horizontal, int vertical);
void qf_invert(int target, int left, int top, int right, int bottom);
void qf_draw_bitmap(int target, int resourceId, int x, int y);
void qf_erase(int target);
void qf_load_bitmap(int resourceId);
void qf_page_fonts(int pixels);

// ---- Controls ----------------------------------------------------------------------------
// Returns the new control's handle, 0 when it could not be made.
int qf_control_create(int kind, int id, int left, int top, int right, int bottom, const char* caption,
                      int length, int limit);
void qf_control_name(int handle, const char* name, int length);
void qf_control_describe(int handle, const char* text, int length);
void qf_control_picture(int handle, int resourceId);
void qf_control_move(int handle, int left, int top, int right, int bottom);
void qf_control_show(int handle, int visible);
void qf_control_focus(int handle);
void qf_control_destroy(int handle);
// Copies at most capacity - 1 characters and a NUL; returns how many characters.
int qf_control_text(int handle, char* buffer, int capacity);
void qf_control_set_checked(int handle, int checked);
int qf_control_checked(int handle);

// ---- The window --------------------------------------------------------------------------
// Builds the reader's window `width` x `height` CSS pixels outside, menu bar and scroll
// bar included, and tells its client area's size.
void qf_window_create(const char* caption, int length, int width, int height, int* clientWidth,
                      int* clientHeight);
void qf_menu(const char* title, int length);
void qf_menu_item(int id, const char* text, int length);
void qf_page_area(int width, int height);
void qf_scroll_bar(int maximum, int page, int position);
void qf_scroll_page(int dy);
void qf_post_scroll(int request);
void qf_post_close();
void qf_timer_start(int id, int milliseconds);
void qf_timer_stop(int id);
void qf_message(const char* text, int length, const char* caption, int captionLength);
void qf_ask(const char* text, int length, const char* caption, int captionLength);
void qf_page_text(const char* text, int length);
void qf_page_heading(const char* text, int length);

// ---- Toolbar -----------------------------------------------------------------------------
int qf_toolbar_create(int id, const char* name, int length, int bitmapId, int left, int top, int right,
                      int bottom);
void qf_toolbar_move(int handle, int left, int top, int right, int bottom);
void qf_toolbar_set(int handle, int bitmapId, int enabled);
// The keys that press the button, as a person reads them ("Backspace or Alt+Home").
void qf_toolbar_keys(int handle, const char* keys, int length);

// ---- System, sound and the stored reading ------------------------------------------------
double qf_clock_ms();
void qf_sound_play(const char* name, int length);
void qf_sound_stop();
// -1: nothing stored; otherwise the stored reading's length, its first `capacity` bytes
// copied into `into`.
int qf_storage_read(uint8_t* into, int capacity);
// 1 when stored; 0 when the browser refused, its reason then in qf_storage_failure.
int qf_storage_write(const uint8_t* bytes, int length);
int qf_storage_failure(char* buffer, int capacity);
// 1 while this tab holds the book (no other tab reads it), 0 otherwise.
int qf_storage_held();
}
