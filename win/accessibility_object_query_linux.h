// What a native window does when an assistive technology asks it for its accessibility
// object: once the system has reported a screen reader, the content engine's accessibility
// state is turned on in full and the application hears that accessibility changed. Main
// thread only; the application must exist.
#pragma once

namespace host {

void HandleAccessibilityObjectQuery();

}  // namespace host
