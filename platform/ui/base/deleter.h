// Deleter<Free>: the deleter of a std::unique_ptr whose object `Free` releases, where `Free` is
// a C function (`&free`, `&g_error_free`) or a function of one of the toolkit's library tables
// (`&PangoLibrary::g_object_unref`, toolkit_libraries.h), called through its table. Any thread
// that may free the object.
#pragma once

#include <memory>
#include <type_traits>

namespace ui {

// Specialised for each library table, by the tables' header.
template <typename>
struct TableOf;

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* object) const {
    if constexpr (std::is_member_object_pointer_v<decltype(Free)>) {
      (TableOf<decltype(Free)>::Get().*Free)(object);
    } else {
      Free(object);
    }
  }
};

template <typename T, auto Free>
using UniquePtr = std::unique_ptr<T, Deleter<Free>>;

}  // namespace ui
