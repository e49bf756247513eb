// MessageBytes: the owned bytes of one message. Made by copying, or by adopting a buffer that
// malloc gave (the engine serializer's output), so a large value is never copied on its way
// through a pipe. A move-only value; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>

namespace content {

class MessageBytes {
 public:
  MessageBytes() = default;
  MessageBytes(std::initializer_list<uint8_t> bytes)
      : MessageBytes(Copy(std::span<const uint8_t>(bytes.begin(), bytes.size()))) {}
  MessageBytes(MessageBytes&&) noexcept = default;
  MessageBytes& operator=(MessageBytes&&) noexcept = default;

  [[nodiscard]] static MessageBytes Copy(std::span<const uint8_t> bytes);
  // Replaces the bytes with a copy of a contiguous range of bytes or characters.
  template <std::contiguous_iterator Iterator>
  void assign(Iterator first, Iterator last) {
    static_assert(sizeof(*std::to_address(first)) == 1);
    *this = Copy({reinterpret_cast<const uint8_t*>(std::to_address(first)),
                  static_cast<size_t>(last - first)});
  }
  // Takes over `data` (from malloc or realloc; freed with free).
  [[nodiscard]] static MessageBytes AdoptMalloced(uint8_t* data, size_t size);

  [[nodiscard]] const uint8_t* data() const { return data_.get(); }
  [[nodiscard]] size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] std::span<const uint8_t> span() const { return {data_.get(), size_}; }

  friend bool operator==(const MessageBytes& a, const MessageBytes& b);

 private:
  struct Free {
    void operator()(uint8_t* data) const { std::free(data); }
  };

  std::unique_ptr<uint8_t, Free> data_;
  size_t size_ = 0;
};

}  // namespace content
