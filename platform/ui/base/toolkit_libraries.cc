#include "platform/ui/base/toolkit_libraries.h"

#include <cstdlib>

#include "platform/tasks/files/shared_library.h"
#include "platform/tasks/logging/log_message.h"

namespace ui {

namespace {

using tasks::SharedLibrary;

// Resolves every function of `list` from `library` into the members of `table` named alike.
#define UI_RESOLVE_ALL(list, library, table) \
  do {                                       \
    SharedLibrary& resolving = (library);    \
    auto& resolved = (table);                \
    list(UI_RESOLVE_ONE)                     \
  } while (false)
#define UI_RESOLVE_ONE(name) resolving.Resolve(#name, &resolved.name);

[[noreturn]] void StopWithoutToolkit(const char* what) {
  TASKS_LOG(kFatal) << "the user-interface toolkit needs " << what
                    << "; install it (scripts/setup does)";
  std::abort();
}

CairoLibrary LoadCairo() {
  CairoLibrary cairo{};
  SharedLibrary libcairo("libcairo.so.2");
  UI_RESOLVE_ALL(UI_CAIRO_FUNCTIONS, libcairo, cairo);
  if (!libcairo.ok()) StopWithoutToolkit("libcairo");
  return cairo;
}

PangoLibrary LoadPango() {
  PangoLibrary pango{};
  SharedLibrary libpangocairo("libpangocairo-1.0.so.0");
  UI_RESOLVE_ALL(UI_PANGOCAIRO_FUNCTIONS, libpangocairo, pango);
  SharedLibrary libpango("libpango-1.0.so.0");
  UI_RESOLVE_ALL(UI_PANGO_FUNCTIONS, libpango, pango);
  SharedLibrary libgobject("libgobject-2.0.so.0");
  UI_RESOLVE_ALL(UI_GOBJECT_FUNCTIONS, libgobject, pango);
  if (!libpangocairo.ok() || !libpango.ok() || !libgobject.ok()) StopWithoutToolkit("libpango");
  return pango;
}

// Null when a library or a function is missing.
const XcbLibrary* LoadXcb() {
  static XcbLibrary xcb{};
  SharedLibrary libxcb("libxcb.so.1");
  UI_RESOLVE_ALL(UI_XCB_FUNCTIONS, libxcb, xcb);
  SharedLibrary libxcb_keysyms("libxcb-keysyms.so.1");
  UI_RESOLVE_ALL(UI_XCB_KEYSYMS_FUNCTIONS, libxcb_keysyms, xcb);
  return libxcb.ok() && libxcb_keysyms.ok() ? &xcb : nullptr;
}

#undef UI_RESOLVE_ONE
#undef UI_RESOLVE_ALL

}  // namespace

const CairoLibrary& Cairo() {
  static const CairoLibrary cairo = LoadCairo();
  return cairo;
}

const PangoLibrary& Pango() {
  static const PangoLibrary pango = LoadPango();
  return pango;
}

const XcbLibrary* Xcb() {
  static const XcbLibrary* const xcb = LoadXcb();
  return xcb;
}

}  // namespace ui
