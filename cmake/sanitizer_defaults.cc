// Linked into every executable of the sanitizer build.
//
// The embedded runtime keeps process-lifetime allocations (compiled builtin sources,
// engine heap bookkeeping) that it never frees by design; only allocations made
// inside libnode itself are suppressed, never ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libnode.so.108\n"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
