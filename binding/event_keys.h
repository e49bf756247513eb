// The names that native events use on script objects: the emit method every emitting class's
// wrapper has, the event object's cancel method and flag, its sender and the two identifiers of
// the frame an event with a reply came from, and the reply method.
#pragma once

namespace host {

inline constexpr char kEmitMethodName[] = "emit";
inline constexpr char kCancelMethodName[] = "preventDefault";
inline constexpr char kCancelFlagKey[] = "defaultPrevented";
inline constexpr char kSenderKey[] = "sender";
inline constexpr char kFrameIdKey[] = "frameId";
inline constexpr char kProcessIdKey[] = "processId";
inline constexpr char kReplyMethodName[] = "sendReply";

}  // namespace host
