// SharedBytes: an immutable, reference-counted byte buffer. Create one from a string (taken
// over without a copy) and hand out std::shared_ptr copies; the count is atomic, so copies may
// live and die on any thread, and the bytes never change after creation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tasks {

class SharedBytes {
 public:
  [[nodiscard]] static std::shared_ptr<const SharedBytes> TakeString(std::string bytes);
  [[nodiscard]] static std::shared_ptr<const SharedBytes> Copy(std::span<const uint8_t> bytes);

  explicit SharedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  SharedBytes(const SharedBytes&) = delete;
  SharedBytes& operator=(const SharedBytes&) = delete;

  [[nodiscard]] const uint8_t* data() const {
    return reinterpret_cast<const uint8_t*>(bytes_.data());
  }
  [[nodiscard]] size_t size() const { return bytes_.size(); }
  [[nodiscard]] std::span<const uint8_t> span() const { return {data(), size()}; }
  [[nodiscard]] std::string_view view() const { return bytes_; }

 private:
  const std::string bytes_;
};

}  // namespace tasks
