// The DOM side of the browser backend: the functions of platform/web/dom.js, which
// the drivers call with control handles and UTF-8 texts. Functions that answer a
// text answer a malloc'ed UTF-8 string (takeString frees it).
#pragma once

#include <cstdint>
#include <string>

namespace platform::web {

// The DOM element kinds of ct_create.
enum class ElementKind : int { panel = 0, form = 1, label = 2, edit = 3, button = 4, paintBox = 5 };

// Takes over a string answered by dom.js.
std::string takeString(char* text);

}  // namespace platform::web

extern "C" {
void ct_session_start();
void ct_session_ended();
// The handle given here names the element in the later calls. parentHandle is 0 for a control
// without a parent.
void ct_create(int handle, int kind, int parentHandle, int readOnly, int alignment);
void ct_destroy(int handle);
void ct_set_geometry(int handle, int x, int y, int width, int height);
void ct_client_size(int handle, std::int32_t* out);
void ct_client_origin(int handle, std::int32_t* out);
void ct_form_frame(int handle, std::int32_t* out);
void ct_set_css(int handle, int part, const char* name, const char* value);
void ct_set_class(int handle, const char* name, int on);
void ct_set_attr(int handle, const char* name, const char* value);
void ct_set_description(int handle, const char* text);
void ct_set_text(int handle, const char* text);
char* ct_get_text(int handle);
void ct_set_document_title(const char* text);
void ct_set_icon(int handle, const char* url);
int ct_edit_length(int handle);
// Writes two values, so out needs room for both.
void ct_edit_selection(int handle, std::int32_t* out);
// Takes an end position, not a length: WebEditDriver::setSelection(3, 4) passes 3 and 7. Equal
// values place the caret.
void ct_edit_set_selection(int handle, int start, int end);
void ct_edit_set_max_length(int handle, int length);
void ct_edit_set_password(int handle, int on);
void ct_edit_type(int handle, const char* text);
void ct_focus(int handle);
int ct_has_focus(int handle);
// ElementDriver::setVisible calls this before hiding the element.
void ct_blur(int handle);
void ct_set_tabbable(int handle, int on);
void ct_set_visible(int handle, int on);
// The flag already takes the parents into account, so a change on one control is pushed to its
// whole subtree.
void ct_set_enabled(int handle, int on);
void ct_capture(int handle, int on);
void ct_raise(int handle);
void ct_set_modal(int handle, int on);
// font is the shorthand from cssFont; out receives two values, the x and y extent.
void ct_text_extent(const char* font, const char* text, std::int32_t* out);
// Answers 0 when drawing cannot start; the paint is then skipped and ct_canvas_end is not called.
// The fill and figure calls take no handle, so they belong between a successful begin and its end.
int ct_canvas_begin(int handle, int width, int height);
void ct_canvas_end();
void ct_canvas_fill(int x, int y, int width, int height, std::uint32_t rgb);
void ct_canvas_figure(int kind, const std::int32_t* points, int count, int radiusX, int radiusY,
                      int fill, std::uint32_t pen, int width, int dash);
void ct_tip_show(int id, const char* text, const char* title, const char* font, std::uint32_t fg,
                 std::uint32_t bg, int maxWidth, int margin, int balloon, int x, int y);
void ct_tip_move(int id, int x, int y);
void ct_tip_hide(int id, int remove);
// Returns without the user's answer, which arrives later as a dialogAnswer event for id;
// DialogWait::wait bridges the gap.
void ct_message_box(int id, const char* text, const char* caption, int icon, int owner);
// types holds one line per file type, as typesText builds it. serial stays the same when one
// driver shows its dialog again, while id is new each time.
void ct_save_dialog(int id, const char* title, const char* name, const char* types, int owner,
                    int serial);
char* ct_dialog_value(int id);
// Called from the DialogWait destructor, whether the dialog was answered by the user or cancelled
// by the program.
void ct_dialog_close(int id);
void ct_dialog_raise();
// Called from a queued task, because the file at path is written only after the save dialog has
// returned.
int ct_offer_download(const char* path, const char* name);
void ct_timer_start(int id, int interval, int generation);
void ct_timer_ticked(int id);
void ct_timer_stop(int id);
char* ct_storage_get(const char* key);
int ct_storage_set(const char* key, const char* value);
int ct_storage_has_prefix(const char* prefix);
void ct_screen_size(std::int32_t* out);
std::uint32_t ct_system_color(int index);
void ct_wait_event();
void ct_wake();
}
