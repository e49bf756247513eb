// The process's crash handler. Once installed, a fatal signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT) writes a report into the reports folder (created with its parents when
// needed) before the process ends: the signal, the process id, the time and every published
// annotation (see annotation_list.h) that holds a value. The handler runs on a signal stack of
// its own on the installing thread (the threads our code starts make theirs with
// ScopedSignalStack), allocates nothing and makes only async-signal-safe calls;
// it then runs the handler that was installed before it, if any, and ends the process with
// the signal's default action, so the exit status is the signal's. A folder that cannot be
// written loses the report, nothing else. The report is written under a temporary name and
// renamed when whole, so one that cannot be written whole (a full disk) leaves no file; then the
// folder's oldest reports beyond the newest kMaxCrashReports (by modification time) are removed.
//
// Install it early, on the main thread, before anything else takes the fatal signals. A fault
// that another part of the process expects and recovers from (the script engine's WebAssembly
// bounds traps) goes to a fault filter first, so that this handler, on its signal stack, stays
// in front even when the stack has overflowed.
//
// Report file: "crash-<seconds since the epoch>-<pid>.crash", holding the lines
//   signal <number> <name>
//   pid <process id>
//   time <seconds since the epoch>
// followed, for each annotation with a value, newest first, by
//   annotation <key bytes> <value bytes>
//   <key>
//   <value>
// where key and value are the raw bytes (any bytes, NUL and line ends included), each followed
// by a line end.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

namespace crash {

inline constexpr char kReportFilePrefix[] = "crash-";
inline constexpr char kReportFileSuffix[] = ".crash";
// A report being written: ".crash-<seconds since the epoch>-<pid>.tmp".
inline constexpr char kPartialReportPrefix[] = ".crash-";
inline constexpr char kPartialReportSuffix[] = ".tmp";
// The folder keeps the newest this many reports.
inline constexpr size_t kMaxCrashReports = 32;

// False when the folder's path is too long or a handler cannot be installed. A second call
// only changes the folder.
[[nodiscard]] bool InstallCrashHandler(const std::string& reports_directory);
// Whether the handler is installed, and so owns the fatal signals.
[[nodiscard]] bool IsCrashHandlerInstalled();

// Asked first about every fatal signal: true when it has dealt with the fault itself (the script
// engine moves a thread that trapped in WebAssembly code on to the trap's landing pad); the
// thread then goes on and no report is written. Called inside the signal handler, so it must be
// async-signal-safe.
using FaultFilter = bool (*)(int signal_number, siginfo_t* info, void* context);
// Set it before the faults it knows of can happen; null removes it. Any thread.
void SetFaultFilter(FaultFilter filter);

}  // namespace crash
