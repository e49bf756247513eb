// ControlPortFile: the file "control-port" through which a control port tells the user who
// started the application where it listens and which token opens it: the port on the first
// line, the token on the second. It is written with mode 0600 under a temporary name and
// renamed into place, so that it never follows a link planted at its name, never takes its
// mode from the umask and never shows half-written. The destructor removes it while it is
// still the file written. Any one thread.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/tasks/files/file_path.h"

namespace content {

class ControlPortFile {
 public:
  static constexpr char kFileName[] = "control-port";

  // 128 bits from the system's random source as 32 hexadecimal digits; empty when the source
  // gives nothing.
  [[nodiscard]] static std::string MakeToken();

  // Writes the file in `directory`, which is made when missing. Null, with the reason logged,
  // when the directory or the file cannot be had.
  [[nodiscard]] static std::unique_ptr<ControlPortFile> Write(const tasks::FilePath& directory,
                                                              int port, std::string_view token);

  ControlPortFile(const ControlPortFile&) = delete;
  ControlPortFile& operator=(const ControlPortFile&) = delete;
  ~ControlPortFile();

  [[nodiscard]] const tasks::FilePath& path() const { return path_; }

 private:
  ControlPortFile(tasks::FilePath path, dev_t device, ino_t inode);

  const tasks::FilePath path_;
  // Which file was written: another process may have put its own in its place since.
  const dev_t device_;
  const ino_t inode_;
};

}  // namespace content
