// The fixed texts of the accessibility diagnostics page: its host and paths, the names of
// the messages its script sends, and the keys and texts of the values exchanged with it. The
// page's script (native/resources/accessibility/accessibility.js) uses the same texts.
#pragma once

namespace host::accessibility_page {

inline constexpr char kHost[] = "accessibility";
inline constexpr char kStylePath[] = "accessibility.css";
inline constexpr char kScriptPath[] = "accessibility.js";
inline constexpr char kPageDataPath[] = "a11y-summary.json";

// Messages, in the order they are registered.
inline constexpr char kSwitchPageModeMessage[] = "switchPageTreeState";
inline constexpr char kSetGlobalModeMessage[] = "setGlobalMode";
inline constexpr char kRequestPageTreeMessage[] = "requestPageContentTree";
inline constexpr char kRequestWindowTreeMessage[] = "getNativeWindowTree";
inline constexpr char kSwitchEventLoggingMessage[] = "switchAccessibilityLogging";

// A tree request's types; the reply goes to the script function kReplyPrefix + type.
inline constexpr char kRefreshRequest[] = "refreshWindowTree";
inline constexpr char kCopyRequest[] = "copyText";
inline constexpr char kReplyPrefix[] = "showTreeReply_";

// A filter piece that this pattern matches is an attribute without a value.
inline constexpr char kEmptyValuePattern[] = "*=\"\"";

inline constexpr char kOnText[] = "on";
inline constexpr char kOffText[] = "off";
inline constexpr char kDisabledText[] = "disabled";
inline constexpr char kPageType[] = "page";
inline constexpr char kWindowType[] = "desktop";
inline constexpr char kWindowNotFound[] = "No such window is listed";

// Keys.
inline constexpr char kWindowNumberKey[] = "windowNum";
inline constexpr char kRequestTypeKey[] = "requestType";
inline constexpr char kAllowFilterKey[] = "allowPatterns";
inline constexpr char kAllowNonEmptyFilterKey[] = "allowNonEmptyMatch";
inline constexpr char kDenyFilterKey[] = "denyPatterns";
inline constexpr char kTreeKey[] = "tree";
inline constexpr char kTypeKey[] = "type";
inline constexpr char kTitleKey[] = "name";
inline constexpr char kErrorKey[] = "error";
inline constexpr char kNativeTreesKey[] = "native";
inline constexpr char kPageTreesKey[] = "doc";
inline constexpr char kTextRunsKey[] = "text";
inline constexpr char kReaderDetectionKey[] = "readerDetect";
inline constexpr char kMarkupKey[] = "tags";
inline constexpr char kUnsupportedKey[] = "unsupported";
inline constexpr char kImageLabelsKey[] = "img";
inline constexpr char kInternalKey[] = "internal";
inline constexpr char kPagesKey[] = "pages";
inline constexpr char kWindowsKey[] = "desktops";
inline constexpr char kProcessIdKey[] = "processId";
inline constexpr char kViewIdKey[] = "viewIdent";
inline constexpr char kUrlKey[] = "url";
inline constexpr char kSystemProcessKey[] = "pid";
inline constexpr char kIconKey[] = "faviconUrl";
inline constexpr char kPageModeKey[] = "pageMode";

// A tree request's type and filter texts are shorter than this.
inline constexpr size_t kRequestTextLimit = 5000;
inline constexpr size_t kJsonDepthLimit = 200;

}  // namespace host::accessibility_page
