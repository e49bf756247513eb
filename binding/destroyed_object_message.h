// The one message that bound methods throw, as a TypeError, when their receiver's native
// object is gone or the receiver is not an object of the method's class.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view kDestroyedObjectMessage =
    "Object has been destroyed or is not of the method's class";

}  // namespace host
