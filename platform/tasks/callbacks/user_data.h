// UserData: a record that a UserDataHost keeps under a key and owns. Its only operation is its
// destructor; the code that stores a record under a key knows its concrete type.
#pragma once

namespace tasks {

class UserData {
 public:
  virtual ~UserData() = default;
};

}  // namespace tasks
