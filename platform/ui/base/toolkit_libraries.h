// The toolkit's C libraries (cairo; pango with pangocairo and gobject; xcb with its key symbols),
// opened with dlopen on first use rather than linked, so a process that never paints, lays out
// text or grabs a key does not load them (about 4 MB of resident pages at start-up). Each table
// holds the functions this layer calls, under their own names: `Cairo().cairo_create(...)`.
// Any thread may call the accessors; the tables are made once and live until the process ends.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <type_traits>

#include "platform/ui/base/deleter.h"

namespace ui {

// The functions taken from each library, each named once: the tables' members and their
// loading both come from these lists.

// From libcairo.
#define UI_CAIRO_FUNCTIONS(F)            \
  F(cairo_clip)                          \
  F(cairo_create)                        \
  F(cairo_destroy)                       \
  F(cairo_fill)                          \
  F(cairo_font_options_create)           \
  F(cairo_font_options_destroy)          \
  F(cairo_font_options_set_antialias)    \
  F(cairo_font_options_set_hint_metrics) \
  F(cairo_font_options_set_hint_style)   \
  F(cairo_get_target)                    \
  F(cairo_image_surface_create)          \
  F(cairo_image_surface_create_from_png) \
  F(cairo_image_surface_get_data)        \
  F(cairo_image_surface_get_format)      \
  F(cairo_image_surface_get_height)      \
  F(cairo_image_surface_get_stride)      \
  F(cairo_image_surface_get_width)       \
  F(cairo_move_to)                       \
  F(cairo_paint)                         \
  F(cairo_rectangle)                     \
  F(cairo_restore)                       \
  F(cairo_save)                          \
  F(cairo_set_source_rgba)               \
  F(cairo_set_source_surface)            \
  F(cairo_surface_destroy)               \
  F(cairo_surface_flush)                 \
  F(cairo_surface_mark_dirty)            \
  F(cairo_surface_status)                \
  F(cairo_surface_write_to_png)          \
  F(cairo_translate)

// From libpangocairo.
#define UI_PANGOCAIRO_FUNCTIONS(F)          \
  F(pango_cairo_context_set_font_options)   \
  F(pango_cairo_context_set_resolution)     \
  F(pango_cairo_font_map_new_for_font_type) \
  F(pango_cairo_show_layout)

// From libpango.
#define UI_PANGO_FUNCTIONS(F)                 \
  F(pango_font_description_free)              \
  F(pango_font_description_new)               \
  F(pango_font_description_set_absolute_size) \
  F(pango_font_description_set_family)        \
  F(pango_font_description_set_weight)        \
  F(pango_font_map_create_context)            \
  F(pango_layout_get_extents)                 \
  F(pango_layout_new)                         \
  F(pango_layout_set_font_description)        \
  F(pango_layout_set_single_paragraph_mode)   \
  F(pango_layout_set_text)

// From libgobject.
#define UI_GOBJECT_FUNCTIONS(F) \
  F(g_object_ref)               \
  F(g_object_unref)

// From libxcb.
#define UI_XCB_FUNCTIONS(F)            \
  F(xcb_connect)                       \
  F(xcb_connection_has_error)          \
  F(xcb_disconnect)                    \
  F(xcb_flush)                         \
  F(xcb_get_file_descriptor)           \
  F(xcb_get_modifier_mapping)          \
  F(xcb_get_modifier_mapping_keycodes) \
  F(xcb_get_modifier_mapping_reply)    \
  F(xcb_get_setup)                     \
  F(xcb_grab_key_checked)              \
  F(xcb_poll_for_event)                \
  F(xcb_poll_for_queued_event)         \
  F(xcb_request_check)                 \
  F(xcb_screen_next)                   \
  F(xcb_setup_roots_iterator)          \
  F(xcb_ungrab_key)

// From libxcb-keysyms.
#define UI_XCB_KEYSYMS_FUNCTIONS(F) \
  F(xcb_key_symbols_alloc)          \
  F(xcb_key_symbols_free)           \
  F(xcb_key_symbols_get_keycode)    \
  F(xcb_key_symbols_get_keysym)

#define UI_TOOLKIT_FUNCTION_MEMBER(name) decltype(&::name) name;

struct CairoLibrary {
  UI_CAIRO_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
};

struct PangoLibrary {
  UI_PANGOCAIRO_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
  UI_PANGO_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
  UI_GOBJECT_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
};

struct XcbLibrary {
  UI_XCB_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
  UI_XCB_KEYSYMS_FUNCTIONS(UI_TOOLKIT_FUNCTION_MEMBER)
};

#undef UI_TOOLKIT_FUNCTION_MEMBER

// Stop the process with a message when the library or one of its functions is missing: the
// toolkit cannot paint or measure text without them.
[[nodiscard]] const CairoLibrary& Cairo();
[[nodiscard]] const PangoLibrary& Pango();
// Null when libxcb or libxcb-keysyms cannot be loaded (a warning is logged once): global
// shortcuts are then unavailable, as without a display.
[[nodiscard]] const XcbLibrary* Xcb();

// The table that holds a function, for Deleter<&PangoLibrary::g_object_unref> and the like.
template <typename Member, typename Library>
struct TableOf<Member Library::*> {
  static const Library& Get() {
    if constexpr (std::is_same_v<Library, CairoLibrary>) return Cairo();
    if constexpr (std::is_same_v<Library, PangoLibrary>) return Pango();
    // An object of xcb's exists only once the library has loaded.
    if constexpr (std::is_same_v<Library, XcbLibrary>) return *Xcb();
  }
};

}  // namespace ui
