// Linked into every executable of the sanitizer build.
//
// The embedded runtime keeps process-lifetime allocations (compiled builtin sources,
// engine heap bookkeeping) that it never frees by design, and so does fontconfig (the font
// patterns that pango's and cairo's font caches hold for the life of the process); only
// allocations made inside those libraries are suppressed, never ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libnode.so.108\nleak:libfontconfig.so.1\n";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
