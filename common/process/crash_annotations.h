// The process's crash-report annotations: dynamic ones, any key chosen at run time (set,
// cleared and listed by scripts and start-up code), and two fixed ones, the platform and the
// kind of process. Every record is published to the crash handler (platform/crash), which
// copies the records that hold a value into its report. The store only grows: one key copy and
// one record per distinct key ever set, kept for the life of the process. Main thread only;
// nothing here takes a lock.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tasks {
class CommandLine;
}

namespace host {

// The keys of the fixed annotations.
inline constexpr char kPlatformAnnotationKey[] = "platform";
inline constexpr char kProcessKindAnnotationKey[] = "process-kind";
// The process kind of the main process.
inline constexpr char kMainProcessKind[] = "primary";
// The switch that names a process's kind.
inline constexpr char kProcessTypeSwitch[] = "type";
// The type of the process warning that refuses an over-long key.
inline constexpr char kCrashAnnotationWarningType[] = "Vesparil";

// Sets or replaces the key's value, cut at kCrashAnnotationValueSize bytes; an empty value
// unsets it. A key of more than kCrashAnnotationMaxKeySize bytes is refused with a process
// warning of the runtime environment whose context is current (a log message when there is
// none). The refusal looks for the current isolate, so before the engine is initialised only
// keys within the limit may be given.
void SetCrashAnnotation(std::string_view key, std::string_view value);
// Unsets the key; the key and its record stay for a later set. An unknown key is no error.
void ClearCrashAnnotation(std::string_view key);
// Adds every key that holds a value; the map orders keys byte-wise. The fixed annotations are
// not listed.
void GetCrashAnnotations(std::map<std::string, std::string>* out);

// Fill the fixed annotations; once each at start-up.
void SetPlatformAnnotation();
// The value of the process-type switch cut at 16 bytes, or kMainProcessKind without one.
void SetProcessKindAnnotation(const tasks::CommandLine& command_line);

}  // namespace host
