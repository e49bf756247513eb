# Node 18 as a shared library: the prefix that scripts/setup unpacks, else the system's, looked
# for again at every configure, so that a prefix that appears after a failed configure is
# found. APPHOST_NODE_PREFIX names one instead.
set(APPHOST_NODE_PREFIX "" CACHE PATH
  "Prefix holding Node 18's headers and libnode.so.108 (empty: looked for at each configure)")
# Earlier configures cached their guess under these names.
unset(NODE_PREFIX CACHE)
unset(LIBNODE CACHE)
if(APPHOST_NODE_PREFIX)
  set(_node_candidates ${APPHOST_NODE_PREFIX})
else()
  set(_node_candidates ${CMAKE_SOURCE_DIR}/.deps/node18/usr /usr)
endif()
unset(NODE_PREFIX)
foreach(_candidate IN LISTS _node_candidates)
  set(_version_header ${_candidate}/include/node/node_version.h)
  if(EXISTS ${_version_header} AND EXISTS ${_candidate}/lib/x86_64-linux-gnu/libnode.so.108)
    # Another packaged Node may own /usr/include/node.
    file(STRINGS ${_version_header} _major REGEX "^#define NODE_MAJOR_VERSION 18$")
    if(_major)
      set(NODE_PREFIX ${_candidate})
      break()
    endif()
  endif()
endforeach()
if(NOT NODE_PREFIX)
  string(REPLACE ";" ", " _node_candidates "${_node_candidates}")
  message(FATAL_ERROR "Node 18's headers and libnode.so.108 are in none of ${_node_candidates}; "
    "scripts/setup installs them")
endif()
set(LIBNODE ${NODE_PREFIX}/lib/x86_64-linux-gnu/libnode.so.108)
add_library(node18 INTERFACE)
target_include_directories(node18 SYSTEM INTERFACE ${NODE_PREFIX}/include/node)
target_link_libraries(node18 INTERFACE ${LIBNODE})
get_filename_component(_node_libdir ${LIBNODE} DIRECTORY)
target_link_options(node18 INTERFACE "LINKER:-rpath,${_node_libdir}")

find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBUV REQUIRED IMPORTED_TARGET libuv)
pkg_check_modules(URIPARSER REQUIRED IMPORTED_TARGET liburiparser)
# The UI layer: image decoding and the X server connection.
pkg_check_modules(GDK_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-keysyms)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET cairo pangocairo)
pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
# Tests and benchmarks type keys through XTEST.
pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3 REQUIRED)
find_package(simdjson REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
