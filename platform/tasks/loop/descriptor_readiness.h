// DescriptorReadiness: what a descriptor watch waits for, and what a watch callback is told
// happened. A plain set of flags: combine them with | and test them with &.
#pragma once

namespace tasks {

enum class DescriptorReadiness : unsigned {
  kNone = 0,
  kReadable = 1u << 0,
  kWritable = 1u << 1,
};

[[nodiscard]] constexpr DescriptorReadiness operator|(DescriptorReadiness a,
                                                      DescriptorReadiness b) {
  return static_cast<DescriptorReadiness>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

[[nodiscard]] constexpr DescriptorReadiness operator&(DescriptorReadiness a,
                                                      DescriptorReadiness b) {
  return static_cast<DescriptorReadiness>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// Whether `set` holds any of `flags`.
[[nodiscard]] constexpr bool HasAny(DescriptorReadiness set, DescriptorReadiness flags) {
  return (set & flags) != DescriptorReadiness::kNone;
}

}  // namespace tasks
