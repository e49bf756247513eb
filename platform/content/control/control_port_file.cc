/*
 * Makes the token and publishes it with the port in a file that this object removes again. Write
 * fills a temporary file in the target directory, notes its device and inode and renames it into
 * place; the destructor compares those two numbers with what then stands at the name.
 */
#include "platform/content/control/control_port_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/tasks/files/file_system.h"
#include "platform/tasks/formats/sha256.h"
#include "platform/tasks/logging/log_message.h"

namespace content {
namespace {

constexpr std::size_t kTokenBytes = 16;

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A write may take only part of the text; the rest goes in the next round.
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void LogFailure(const tasks::FilePath& path, const char* what, int error) {
  TASKS_LOG(kError) << "control port not opened: cannot " << what << " " << path.value() << ": "
                    << std::strerror(error);
}

}  // namespace

std::string ControlPortFile::MakeToken() {
  std::uint8_t bytes[kTokenBytes];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so it is called
    // until the 16 bytes are there; they become 32 digits.
    const ssize_t read = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return std::string();
    got += static_cast<std::size_t>(read);
  }
  return tasks::HexEncode(bytes);
}

std::unique_ptr<ControlPortFile> ControlPortFile::Write(const tasks::FilePath& directory, int port,
                                                        std::string_view token) {
  if (!tasks::CreateDirectories(directory)) {
    LogFailure(directory, "make the directory", errno);
    return nullptr;
  }
  const tasks::FilePath path = directory.Append(kFileName);
  // mkostemp creates with O_EXCL, which never follows a link at the name it picks.
  std::string temporary = path.value() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    LogFailure(directory, "write a file in", errno);
    return nullptr;
  }
  struct stat written {};
  const std::string text = std::to_string(port) + '\n' + std::string(token) + '\n';
  // fstat runs on the temporary file, and the rename keeps the inode, so the numbers stay those of
  // the final file.
  bool ok =
      ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text) && ::fstat(fd, &written) == 0;
  // Kept now, because close and unlink may change errno before it is logged.
  int failure = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  // One rename replaces whatever is at the name, a link included, without following it.
  if (ok && ::rename(temporary.c_str(), path.value().c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    LogFailure(path, "write", failure);
    return nullptr;
  }
  return std::unique_ptr<ControlPortFile>(
      new ControlPortFile(path, written.st_dev, written.st_ino));
}

ControlPortFile::ControlPortFile(tasks::FilePath path, dev_t device, ino_t inode)
    : path_(std::move(path)), device_(device), inode_(inode) {}

ControlPortFile::~ControlPortFile() {
  struct stat current {};
  // lstat looks at the name itself, so a link put there since does not match, even one pointing at
  // the written file.
  if (::lstat(path_.value().c_str(), &current) == 0 && current.st_dev == device_ &&
      current.st_ino == inode_) {
    ::unlink(path_.value().c_str());
  }
}

}  // namespace content
