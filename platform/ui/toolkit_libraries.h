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

namespace ui {

struct CairoLibrary {
  decltype(&::cairo_clip) cairo_clip;
  decltype(&::cairo_create) cairo_create;
  decltype(&::cairo_destroy) cairo_destroy;
  decltype(&::cairo_fill) cairo_fill;
  decltype(&::cairo_font_options_create) cairo_font_options_create;
  decltype(&::cairo_font_options_destroy) cairo_font_options_destroy;
  decltype(&::cairo_font_options_set_antialias) cairo_font_options_set_antialias;
  decltype(&::cairo_font_options_set_hint_metrics) cairo_font_options_set_hint_metrics;
  decltype(&::cairo_font_options_set_hint_style) cairo_font_options_set_hint_style;
  decltype(&::cairo_get_target) cairo_get_target;
  decltype(&::cairo_image_surface_create) cairo_image_surface_create;
  decltype(&::cairo_image_surface_create_from_png) cairo_image_surface_create_from_png;
  decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data;
  decltype(&::cairo_image_surface_get_format) cairo_image_surface_get_format;
  decltype(&::cairo_image_surface_get_height) cairo_image_surface_get_height;
  decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride;
  decltype(&::cairo_image_surface_get_width) cairo_image_surface_get_width;
  decltype(&::cairo_move_to) cairo_move_to;
  decltype(&::cairo_paint) cairo_paint;
  decltype(&::cairo_rectangle) cairo_rectangle;
  decltype(&::cairo_restore) cairo_restore;
  decltype(&::cairo_save) cairo_save;
  decltype(&::cairo_set_source_rgba) cairo_set_source_rgba;
  decltype(&::cairo_set_source_surface) cairo_set_source_surface;
  decltype(&::cairo_surface_destroy) cairo_surface_destroy;
  decltype(&::cairo_surface_flush) cairo_surface_flush;
  decltype(&::cairo_surface_mark_dirty) cairo_surface_mark_dirty;
  decltype(&::cairo_surface_status) cairo_surface_status;
  decltype(&::cairo_surface_write_to_png) cairo_surface_write_to_png;
  decltype(&::cairo_translate) cairo_translate;
};

struct PangoLibrary {
  decltype(&::g_object_ref) g_object_ref;
  decltype(&::g_object_unref) g_object_unref;
  decltype(&::pango_cairo_context_set_font_options) pango_cairo_context_set_font_options;
  decltype(&::pango_cairo_context_set_resolution) pango_cairo_context_set_resolution;
  decltype(&::pango_cairo_font_map_new_for_font_type) pango_cairo_font_map_new_for_font_type;
  decltype(&::pango_cairo_show_layout) pango_cairo_show_layout;
  decltype(&::pango_font_description_free) pango_font_description_free;
  decltype(&::pango_font_description_new) pango_font_description_new;
  decltype(&::pango_font_description_set_absolute_size) pango_font_description_set_absolute_size;
  decltype(&::pango_font_description_set_family) pango_font_description_set_family;
  decltype(&::pango_font_description_set_weight) pango_font_description_set_weight;
  decltype(&::pango_font_map_create_context) pango_font_map_create_context;
  decltype(&::pango_layout_get_extents) pango_layout_get_extents;
  decltype(&::pango_layout_new) pango_layout_new;
  decltype(&::pango_layout_set_font_description) pango_layout_set_font_description;
  decltype(&::pango_layout_set_single_paragraph_mode) pango_layout_set_single_paragraph_mode;
  decltype(&::pango_layout_set_text) pango_layout_set_text;
};

struct XcbLibrary {
  decltype(&::xcb_connect) xcb_connect;
  decltype(&::xcb_connection_has_error) xcb_connection_has_error;
  decltype(&::xcb_disconnect) xcb_disconnect;
  decltype(&::xcb_flush) xcb_flush;
  decltype(&::xcb_get_file_descriptor) xcb_get_file_descriptor;
  decltype(&::xcb_get_modifier_mapping) xcb_get_modifier_mapping;
  decltype(&::xcb_get_modifier_mapping_keycodes) xcb_get_modifier_mapping_keycodes;
  decltype(&::xcb_get_modifier_mapping_reply) xcb_get_modifier_mapping_reply;
  decltype(&::xcb_get_setup) xcb_get_setup;
  decltype(&::xcb_grab_key_checked) xcb_grab_key_checked;
  decltype(&::xcb_key_symbols_alloc) xcb_key_symbols_alloc;
  decltype(&::xcb_key_symbols_free) xcb_key_symbols_free;
  decltype(&::xcb_key_symbols_get_keycode) xcb_key_symbols_get_keycode;
  decltype(&::xcb_key_symbols_get_keysym) xcb_key_symbols_get_keysym;
  decltype(&::xcb_poll_for_event) xcb_poll_for_event;
  decltype(&::xcb_poll_for_queued_event) xcb_poll_for_queued_event;
  decltype(&::xcb_request_check) xcb_request_check;
  decltype(&::xcb_screen_next) xcb_screen_next;
  decltype(&::xcb_setup_roots_iterator) xcb_setup_roots_iterator;
  decltype(&::xcb_ungrab_key) xcb_ungrab_key;
};

// Stop the process with a message when the library or one of its functions is missing: the
// toolkit cannot paint or measure text without them.
[[nodiscard]] const CairoLibrary& Cairo();
[[nodiscard]] const PangoLibrary& Pango();
// Null when libxcb or libxcb-keysyms cannot be loaded (a warning is logged once): global
// shortcuts are then unavailable, as without a display.
[[nodiscard]] const XcbLibrary* Xcb();

}  // namespace ui
