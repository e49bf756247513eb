// The accessibility page's data: the path its script reads the page data from, the page data
// itself (the accessibility state, the pages of the page's browsing context and every native
// window, as JSON built afresh for each request), and the record of one native window. UI
// thread only.
#pragma once

#include <string>

#include "platform/content/pages/data_source.h"
#include "platform/tasks/formats/value.h"

namespace content {
class BrowsingContext;
}  // namespace content

namespace host {

class NativeWindow;

// Exactly the page-data path; anything added to it (a query, say) is another path.
[[nodiscard]] bool IsPageDataPath(const std::string& path);
// `context` is the page's own browsing context; `path` is not read.
void ServePageData(content::BrowsingContext* context, const std::string& path,
                   content::DataCallback callback);
// {number, title, type} of the window.
[[nodiscard]] tasks::Value::Dictionary DescribeWindow(const NativeWindow& window);

}  // namespace host
