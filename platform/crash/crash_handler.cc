#include "platform/crash/crash_handler.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/crash/annotation_list.h"
#include "platform/crash/scoped_signal_stack.h"

namespace crash {
namespace {

struct FatalSignal {
  int number;
  const char* name;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGILL, "SIGILL"},
    {SIGFPE, "SIGFPE"},   {SIGABRT, "SIGABRT"},
};
constexpr size_t kFatalSignalCount = std::size(kFatalSignals);

// Written at installation on the main thread, before any handler can read them.
struct sigaction g_previous[kFatalSignalCount];
char g_directory[PATH_MAX];
bool g_installed = false;

// The thread that writes the report; 0 until a fatal signal arrives.
std::atomic<pid_t> g_reporting_thread{0};

std::atomic<FaultFilter> g_fault_filter{nullptr};
static_assert(std::atomic<FaultFilter>::is_always_lock_free);

// The decimal digits of a number, made without the locale or allocation.
class Decimal {
 public:
  explicit Decimal(uint64_t value) {
    do {
      digits_[sizeof digits_ - ++count_] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  }
  [[nodiscard]] const char* data() const { return digits_ + sizeof digits_ - count_; }
  [[nodiscard]] size_t size() const { return count_; }

 private:
  char digits_[20];
  size_t count_ = 0;
};

// Buffers output and writes it with write(2) only; remembers whether every byte was written.
class ReportWriter {
 public:
  explicit ReportWriter(int fd) : fd_(fd) {}
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  void Bytes(const char* data, size_t size) {
    while (size > 0) {
      if (used_ == sizeof buffer_) WriteBuffer();
      const size_t n = size < sizeof buffer_ - used_ ? size : sizeof buffer_ - used_;
      std::memcpy(buffer_ + used_, data, n);
      used_ += n;
      data += n;
      size -= n;
    }
  }
  void Text(const char* text) { Bytes(text, std::strlen(text)); }
  void Number(uint64_t value) {
    const Decimal text(value);
    Bytes(text.data(), text.size());
  }

  // Writes what is buffered; false when a write has failed (a full disk, a file-size limit),
  // so the file is not whole.
  [[nodiscard]] bool Finish() {
    WriteBuffer();
    return whole_;
  }

 private:
  void WriteBuffer() {
    const char* data = buffer_;
    while (used_ > 0 && whole_) {
      const ssize_t written = write(fd_, data, used_);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) whole_ = false;
      if (written > 0) {
        data += written;
        used_ -= static_cast<size_t>(written);
      }
    }
    used_ = 0;
  }

  const int fd_;
  char buffer_[4096];
  size_t used_ = 0;
  bool whole_ = true;
};

// Appends to a fixed buffer without allocating; false once it would overflow.
class PathBuilder {
 public:
  bool Append(const char* text, size_t size) {
    if (size >= sizeof path_ - size_) return false;
    std::memcpy(path_ + size_, text, size);
    size_ += size;
    path_[size_] = '\0';
    return true;
  }
  bool Append(const char* text) { return Append(text, std::strlen(text)); }
  bool AppendNumber(uint64_t value) {
    const Decimal text(value);
    return Append(text.data(), text.size());
  }
  // mkdir -p of the whole path.
  void MakeDirectories() {
    for (size_t i = 1; i <= size_; ++i) {
      if (path_[i] != '/' && path_[i] != '\0') continue;
      const char saved = path_[i];
      path_[i] = '\0';
      mkdir(path_, 0700);
      path_[i] = saved;
    }
  }
  [[nodiscard]] const char* c_str() const { return path_; }

 private:
  char path_[PATH_MAX + 64] = {};
  size_t size_ = 0;
};

// "<prefix><seconds>-<pid><suffix>" into `name`; false when it does not fit.
bool MakeReportName(const char* prefix, uint64_t seconds, uint64_t pid, const char* suffix,
                    PathBuilder& name) {
  return name.Append(prefix) && name.AppendNumber(seconds) && name.Append("-") &&
         name.AppendNumber(pid) && name.Append(suffix);
}

bool HasAffixes(const char* name, const char* prefix, const char* suffix) {
  const size_t size = std::strlen(name);
  const size_t prefix_size = std::strlen(prefix);
  const size_t suffix_size = std::strlen(suffix);
  return size > prefix_size + suffix_size && std::strncmp(name, prefix, prefix_size) == 0 &&
         std::strcmp(name + size - suffix_size, suffix) == 0;
}

// Calls visit(name) for every entry of the folder, reading it with getdents64 only (opendir
// allocates).
template <typename Visit>
void ForEachEntry(int folder, Visit visit) {
  if (lseek(folder, 0, SEEK_SET) != 0) return;
  alignas(dirent64) char buffer[4096];
  for (;;) {
    const ssize_t size = getdents64(folder, buffer, sizeof buffer);
    if (size <= 0) return;
    for (ssize_t offset = 0; offset < size;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
      visit(entry->d_name);
      offset += entry->d_reclen;
    }
  }
}

// A report's place in time: its modification time, then its name.
struct ReportAge {
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  char name[64] = {};

  [[nodiscard]] bool NewerThan(const ReportAge& other) const {
    if (seconds != other.seconds) return seconds > other.seconds;
    if (nanoseconds != other.nanoseconds) return nanoseconds > other.nanoseconds;
    return std::strcmp(name, other.name) > 0;
  }
};

// The age of a report file in the folder; false for anything else.
bool ReadReportAge(int folder, const char* name, ReportAge& age) {
  if (!HasAffixes(name, kReportFilePrefix, kReportFileSuffix) ||
      std::strlen(name) >= sizeof age.name) {
    return false;
  }
  struct stat status {};
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  age.seconds = status.st_mtim.tv_sec;
  age.nanoseconds = status.st_mtim.tv_nsec;
  std::strcpy(age.name, name);
  return true;
}

// Removes the reports beyond the newest kMaxCrashReports, and temporary files left by a writer
// that died before it finished (older than a minute, so never one being written now).
void PruneReports(int folder, time_t now) {
  ReportAge kept[kMaxCrashReports];  // The newest ones, in no order.
  size_t kept_count = 0;
  size_t total = 0;
  ForEachEntry(folder, [&](const char* name) {
    if (HasAffixes(name, kPartialReportPrefix, kPartialReportSuffix)) {
      struct stat status {};
      if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          now - status.st_mtim.tv_sec > 60) {
        unlinkat(folder, name, 0);
      }
      return;
    }
    ReportAge age;
    if (!ReadReportAge(folder, name, age)) return;
    ++total;
    if (kept_count < kMaxCrashReports) {
      kept[kept_count++] = age;
      return;
    }
    size_t oldest = 0;
    for (size_t i = 1; i < kept_count; ++i) {
      if (kept[oldest].NewerThan(kept[i])) oldest = i;
    }
    if (age.NewerThan(kept[oldest])) kept[oldest] = age;
  });
  if (total <= kMaxCrashReports) return;
  size_t oldest_kept = 0;
  for (size_t i = 1; i < kept_count; ++i) {
    if (kept[oldest_kept].NewerThan(kept[i])) oldest_kept = i;
  }
  const ReportAge threshold = kept[oldest_kept];
  ForEachEntry(folder, [&](const char* name) {
    ReportAge age;
    if (ReadReportAge(folder, name, age) && threshold.NewerThan(age)) unlinkat(folder, name, 0);
  });
}

// Writes the report's lines; false when not every byte reached the file.
bool WriteReportLines(int fd, int signal_number, const char* signal_name, pid_t pid,
                      time_t seconds) {
  ReportWriter report(fd);
  report.Text("signal ");
  report.Number(static_cast<uint64_t>(signal_number));
  report.Text(" ");
  report.Text(signal_name);
  report.Text("\npid ");
  report.Number(static_cast<uint64_t>(pid));
  report.Text("\ntime ");
  report.Number(static_cast<uint64_t>(seconds));
  report.Text("\n");
  for (const AnnotationRecord* record = FirstAnnotation(); record != nullptr;
       record = NextAnnotation(record)) {
    const uint32_t size = record->size.load(std::memory_order_acquire);
    if (size == 0) continue;
    report.Text("annotation ");
    report.Number(record->name_size);
    report.Text(" ");
    report.Number(size);
    report.Text("\n");
    report.Bytes(record->name, record->name_size);
    report.Text("\n");
    report.Bytes(record->value, size);
    report.Text("\n");
  }
  return report.Finish();
}

// Under a temporary name, renamed when whole: a report that cannot be written whole (a full
// disk) leaves no file.
void WriteReport(int signal_number, const char* signal_name) {
  if (g_directory[0] == '\0') return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const pid_t pid = getpid();

  PathBuilder directory;
  if (!directory.Append(g_directory)) return;
  directory.MakeDirectories();
  PathBuilder name;
  PathBuilder partial_name;
  if (!MakeReportName(kReportFilePrefix, static_cast<uint64_t>(now.tv_sec),
                      static_cast<uint64_t>(pid), kReportFileSuffix, name) ||
      !MakeReportName(kPartialReportPrefix, static_cast<uint64_t>(now.tv_sec),
                      static_cast<uint64_t>(pid), kPartialReportSuffix, partial_name)) {
    return;
  }
  const int folder = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const int fd = openat(folder, partial_name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    bool whole = WriteReportLines(fd, signal_number, signal_name, pid, now.tv_sec);
    whole = fsync(fd) == 0 && whole;
    whole = close(fd) == 0 && whole;
    if (!whole || renameat(folder, partial_name.c_str(), folder, name.c_str()) != 0) {
      unlinkat(folder, partial_name.c_str(), 0);
    }
  }
  PruneReports(folder, now.tv_sec);
  close(folder);
}

// Runs the handler installed before ours, then leaves the signal to its default action:
// raised now, it is delivered when this handler returns (a fault would recur anyway).
void ChainAndEnd(size_t index, siginfo_t* info, void* context) {
  const int signal_number = kFatalSignals[index].number;
  const struct sigaction& previous = g_previous[index];
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    if (previous.sa_sigaction != nullptr) previous.sa_sigaction(signal_number, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal_number);
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

void HandleFatalSignal(int signal_number, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (const FaultFilter filter = g_fault_filter.load(std::memory_order_acquire);
      filter != nullptr && filter(signal_number, info, context)) {
    errno = saved_errno;
    return;
  }
  size_t index = 0;
  while (index + 1 < kFatalSignalCount && kFatalSignals[index].number != signal_number) ++index;
  const pid_t thread = static_cast<pid_t>(syscall(SYS_gettid));
  pid_t reporting = 0;
  if (g_reporting_thread.compare_exchange_strong(reporting, thread)) {
    WriteReport(signal_number, kFatalSignals[index].name);
  } else if (reporting != thread) {
    // Another thread writes the report and then ends the process; give it time to.
    for (int i = 0; i < 100; ++i) {
      const timespec pause{0, 100'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  ChainAndEnd(index, info, context);
  errno = saved_errno;
}

// The installing thread's signal stack, kept for the life of the process: a handler may run
// on it at any time.
ScopedSignalStack* g_signal_stack = nullptr;

}  // namespace

bool InstallCrashHandler(const std::string& reports_directory) {
  if (reports_directory.empty() || reports_directory.size() >= sizeof g_directory) return false;
  std::memcpy(g_directory, reports_directory.data(), reports_directory.size());
  g_directory[reports_directory.size()] = '\0';
  if (g_installed) return true;
  // So that a handler still runs when the fault is a stack overflow.
  if (g_signal_stack == nullptr) {
    auto stack = std::make_unique<ScopedSignalStack>();
    if (!stack->installed()) return false;
    g_signal_stack = stack.release();
  }
  struct sigaction action {};
  action.sa_sigaction = &HandleFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Under a file-size limit a write then fails instead of ending the process mid-report.
  sigaddset(&action.sa_mask, SIGXFSZ);
  for (size_t i = 0; i < kFatalSignalCount; ++i) {
    struct sigaction previous {};
    if (sigaction(kFatalSignals[i].number, &action, &previous) != 0) return false;
    // After a failed earlier attempt the previous handler may be ours; never chain to it.
    if ((previous.sa_flags & SA_SIGINFO) == 0 || previous.sa_sigaction != &HandleFatalSignal) {
      g_previous[i] = previous;
    }
  }
  g_installed = true;
  return true;
}

bool IsCrashHandlerInstalled() { return g_installed; }

void SetFaultFilter(FaultFilter filter) { g_fault_filter.store(filter, std::memory_order_release); }

}  // namespace crash
