/*
 * Fills the function tables by opening each library at run time and looking its functions up by
 * name. A SharedLibrary does the opening and the lookups and remembers whether any of them failed,
 * so a loader asks for everything first and tests ok() once at the end. A failure in the cairo or
 * pango loader ends the process, while the xcb loader answers null and lets its caller go on. Each
 * accessor keeps its loader's result in a function-local static, which makes the first call do the
 * loading and later calls only read.
 */
#include "platform/ui/toolkit_libraries.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/tasks/log_message.h"

namespace ui {

namespace {

// One opened library; it stays loaded for the life of the process, as the tables point into it.
class SharedLibrary {
 public:
  // RTLD_NOW binds the library's undefined symbols during dlopen, so one that cannot be satisfied
  // shows up here as a failed load and not later, in the middle of a call. Only the pointer to the
  // name is kept, so the text has to outlive this object; the loaders pass string literals.
  explicit SharedLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW)) {
    if (handle_ == nullptr) {
      ok_ = false;
      // dlerror describes the most recent dl failure, so it is read before any other dl call is
      // made here.
      TASKS_LOG(kWarning) << "cannot load " << name_ << ": " << dlerror();
    }
  }

  // Function is deduced from the table field, whose type comes from the library's own header, so
  // the cast gives the address its declared signature. The compiler cannot tell whether the string
  // and the field name the same function; a mismatched pair would be called through the wrong
  // signature. The field is set to null first and stays so when the lookup fails. A failure does
  // not end the loading, so one run logs every missing function.
  template <typename Function>
  void Resolve(const char* symbol, Function* out) {
    *out = nullptr;
    // The constructor has already logged the failed load and cleared ok_; a warning for each
    // symbol would add nothing.
    if (handle_ == nullptr) return;
    void* const address = dlsym(handle_, symbol);
    if (address == nullptr) {
      ok_ = false;
      TASKS_LOG(kWarning) << name_ << " lacks " << symbol;
      return;
    }
    *out = reinterpret_cast<Function>(address);
  }

  // Once false it stays false, so it is worth asking only after the last Resolve.
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  const char* const name_;
  // There is no destructor that calls dlclose: the loaders' SharedLibrary objects are locals, and
  // closing the handle when they go out of scope could leave the table pointing at unmapped code.
  void* const handle_;
  // The initialiser runs before the constructor's body, so a failed load recorded there is not
  // overwritten.
  bool ok_ = true;
};

[[noreturn]] void StopWithoutToolkit(const char* what) {
  TASKS_LOG(kFatal) << "the user-interface toolkit needs " << what
                    << "; install it (scripts/setup does)";
  // Keeps the [[noreturn]] promise even if the log statement returns.
  std::abort();
}

// The table is returned by value and Cairo() keeps it; the local SharedLibrary can go, since the
// addresses do not depend on it.
CairoLibrary LoadCairo() {
  CairoLibrary cairo{};
  SharedLibrary libcairo("libcairo.so.2");
  libcairo.Resolve("cairo_clip", &cairo.cairo_clip);
  libcairo.Resolve("cairo_create", &cairo.cairo_create);
  libcairo.Resolve("cairo_destroy", &cairo.cairo_destroy);
  libcairo.Resolve("cairo_fill", &cairo.cairo_fill);
  libcairo.Resolve("cairo_font_options_create", &cairo.cairo_font_options_create);
  libcairo.Resolve("cairo_font_options_destroy", &cairo.cairo_font_options_destroy);
  libcairo.Resolve("cairo_font_options_set_antialias", &cairo.cairo_font_options_set_antialias);
  libcairo.Resolve("cairo_font_options_set_hint_metrics",
                   &cairo.cairo_font_options_set_hint_metrics);
  libcairo.Resolve("cairo_font_options_set_hint_style", &cairo.cairo_font_options_set_hint_style);
  libcairo.Resolve("cairo_get_target", &cairo.cairo_get_target);
  libcairo.Resolve("cairo_image_surface_create", &cairo.cairo_image_surface_create);
  libcairo.Resolve("cairo_image_surface_create_from_png",
                   &cairo.cairo_image_surface_create_from_png);
  libcairo.Resolve("cairo_image_surface_get_data", &cairo.cairo_image_surface_get_data);
  libcairo.Resolve("cairo_image_surface_get_format", &cairo.cairo_image_surface_get_format);
  libcairo.Resolve("cairo_image_surface_get_height", &cairo.cairo_image_surface_get_height);
  libcairo.Resolve("cairo_image_surface_get_stride", &cairo.cairo_image_surface_get_stride);
  libcairo.Resolve("cairo_image_surface_get_width", &cairo.cairo_image_surface_get_width);
  libcairo.Resolve("cairo_move_to", &cairo.cairo_move_to);
  libcairo.Resolve("cairo_paint", &cairo.cairo_paint);
  libcairo.Resolve("cairo_rectangle", &cairo.cairo_rectangle);
  libcairo.Resolve("cairo_restore", &cairo.cairo_restore);
  libcairo.Resolve("cairo_save", &cairo.cairo_save);
  libcairo.Resolve("cairo_set_source_rgba", &cairo.cairo_set_source_rgba);
  libcairo.Resolve("cairo_set_source_surface", &cairo.cairo_set_source_surface);
  libcairo.Resolve("cairo_surface_destroy", &cairo.cairo_surface_destroy);
  libcairo.Resolve("cairo_surface_flush", &cairo.cairo_surface_flush);
  libcairo.Resolve("cairo_surface_mark_dirty", &cairo.cairo_surface_mark_dirty);
  libcairo.Resolve("cairo_surface_status", &cairo.cairo_surface_status);
  libcairo.Resolve("cairo_surface_write_to_png", &cairo.cairo_surface_write_to_png);
  libcairo.Resolve("cairo_translate", &cairo.cairo_translate);
  // Tested after all the lookups, so the warnings for every missing function are in the log before
  // the process stops.
  if (!libcairo.ok()) StopWithoutToolkit("libcairo");
  return cairo;
}

// One table is filled from three libraries. The gobject pair is there because pango's layouts,
// contexts and font maps are reference-counted GObjects, released with g_object_unref.
PangoLibrary LoadPango() {
  PangoLibrary pango{};
  SharedLibrary libpangocairo("libpangocairo-1.0.so.0");
  libpangocairo.Resolve("pango_cairo_context_set_font_options",
                        &pango.pango_cairo_context_set_font_options);
  libpangocairo.Resolve("pango_cairo_context_set_resolution",
                        &pango.pango_cairo_context_set_resolution);
  libpangocairo.Resolve("pango_cairo_font_map_new_for_font_type",
                        &pango.pango_cairo_font_map_new_for_font_type);
  libpangocairo.Resolve("pango_cairo_show_layout", &pango.pango_cairo_show_layout);
  SharedLibrary libpango("libpango-1.0.so.0");
  libpango.Resolve("pango_font_description_free", &pango.pango_font_description_free);
  libpango.Resolve("pango_font_description_new", &pango.pango_font_description_new);
  libpango.Resolve("pango_font_description_set_absolute_size",
                   &pango.pango_font_description_set_absolute_size);
  libpango.Resolve("pango_font_description_set_family", &pango.pango_font_description_set_family);
  libpango.Resolve("pango_font_description_set_weight", &pango.pango_font_description_set_weight);
  libpango.Resolve("pango_font_map_create_context", &pango.pango_font_map_create_context);
  libpango.Resolve("pango_layout_get_extents", &pango.pango_layout_get_extents);
  libpango.Resolve("pango_layout_new", &pango.pango_layout_new);
  libpango.Resolve("pango_layout_set_font_description", &pango.pango_layout_set_font_description);
  libpango.Resolve("pango_layout_set_single_paragraph_mode",
                   &pango.pango_layout_set_single_paragraph_mode);
  libpango.Resolve("pango_layout_set_text", &pango.pango_layout_set_text);
  SharedLibrary libgobject("libgobject-2.0.so.0");
  libgobject.Resolve("g_object_ref", &pango.g_object_ref);
  libgobject.Resolve("g_object_unref", &pango.g_object_unref);
  // The fatal message names libpango whichever of the three failed; the warnings before it tell
  // which library or function it was.
  if (!libpangocairo.ok() || !libpango.ok() || !libgobject.ok()) StopWithoutToolkit("libpango");
  return pango;
}

// Null when a library or a function is missing.
const XcbLibrary* LoadXcb() {
  // Static because the caller gets a pointer to it, which must stay valid after the return. After
  // a failure it may be partly filled, but null is returned then and nobody reaches it.
  static XcbLibrary xcb{};
  SharedLibrary libxcb("libxcb.so.1");
  libxcb.Resolve("xcb_connect", &xcb.xcb_connect);
  libxcb.Resolve("xcb_connection_has_error", &xcb.xcb_connection_has_error);
  libxcb.Resolve("xcb_disconnect", &xcb.xcb_disconnect);
  libxcb.Resolve("xcb_flush", &xcb.xcb_flush);
  libxcb.Resolve("xcb_get_file_descriptor", &xcb.xcb_get_file_descriptor);
  libxcb.Resolve("xcb_get_modifier_mapping", &xcb.xcb_get_modifier_mapping);
  libxcb.Resolve("xcb_get_modifier_mapping_keycodes", &xcb.xcb_get_modifier_mapping_keycodes);
  libxcb.Resolve("xcb_get_modifier_mapping_reply", &xcb.xcb_get_modifier_mapping_reply);
  libxcb.Resolve("xcb_get_setup", &xcb.xcb_get_setup);
  libxcb.Resolve("xcb_grab_key_checked", &xcb.xcb_grab_key_checked);
  libxcb.Resolve("xcb_poll_for_event", &xcb.xcb_poll_for_event);
  libxcb.Resolve("xcb_poll_for_queued_event", &xcb.xcb_poll_for_queued_event);
  libxcb.Resolve("xcb_request_check", &xcb.xcb_request_check);
  libxcb.Resolve("xcb_screen_next", &xcb.xcb_screen_next);
  libxcb.Resolve("xcb_setup_roots_iterator", &xcb.xcb_setup_roots_iterator);
  libxcb.Resolve("xcb_ungrab_key", &xcb.xcb_ungrab_key);
  SharedLibrary libxcb_keysyms("libxcb-keysyms.so.1");
  libxcb_keysyms.Resolve("xcb_key_symbols_alloc", &xcb.xcb_key_symbols_alloc);
  libxcb_keysyms.Resolve("xcb_key_symbols_free", &xcb.xcb_key_symbols_free);
  libxcb_keysyms.Resolve("xcb_key_symbols_get_keycode", &xcb.xcb_key_symbols_get_keycode);
  libxcb_keysyms.Resolve("xcb_key_symbols_get_keysym", &xcb.xcb_key_symbols_get_keysym);
  // A single missing function makes the whole table unavailable, so a caller that gets a non-null
  // table need not test its fields one by one.
  return libxcb.ok() && libxcb_keysyms.ok() ? &xcb : nullptr;
}

}  // namespace

// The language makes simultaneous first callers wait until the static is initialised, so none sees
// a half-filled table.
const CairoLibrary& Cairo() {
  static const CairoLibrary cairo = LoadCairo();
  return cairo;
}

const PangoLibrary& Pango() {
  static const PangoLibrary pango = LoadPango();
  return pango;
}

// A null result is kept as well: loading is not tried again in this process, even if the libraries
// are installed meanwhile.
const XcbLibrary* Xcb() {
  static const XcbLibrary* const xcb = LoadXcb();
  return xcb;
}

}  // namespace ui
