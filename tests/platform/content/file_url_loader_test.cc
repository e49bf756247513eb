/*
 * Loads file URLs through FileUrlLoader and checks what reaches the client. Load builds a request,
 * starts the loader on a thread pool sequence and blocks until the ResponseRecorder has the
 * complete answer. The tests then read the body, head, status and error code from the recorder,
 * and the response headers from the object shared with the loader.
 */
#include "platform/content/loading/file_url_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/loading/file_url.h"
#include "platform/content/loading/http_header_names.h"
#include "platform/content/loading/net_error.h"
#include "platform/content/loading/resource_request.h"
#include "platform/content/loading/response_headers.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/pool/thread_pool.h"
#include "tests/platform/content/response_recorder.h"

namespace content {
namespace {

class FileUrlLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory_.Create());
    contents_.resize(5000);
    for (size_t i = 0; i < contents_.size(); ++i) contents_[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(tasks::WriteFile(directory_.path().Append("page.txt"), contents_));
    // Without an extension the type has to come from the content, which is what the sniffing check
    // needs.
    ASSERT_TRUE(tasks::WriteFile(directory_.path().Append("noext"), "<html><p>"));
  }

  // Serves `url` on a pool sequence, as the engine does, and waits for the whole answer.
  void Load(ResponseRecorder& recorder, const std::string& url, const char* range = nullptr) {
    ResourceRequest request;
    request.url = url;
    // A null range sends no range header, which asks for the whole file.
    if (range != nullptr) request.headers.SetHeader(kRangeHeader, range);
    // Each load gets a new object, so headers from an earlier answer cannot satisfy a later check.
    // The loader shares ownership with the fixture.
    headers_ = std::make_shared<ResponseHeaders>();
    tasks::ThreadPool::Shared()
        .CreateSequence({tasks::Blocking::kAllowed})
        ->PostTask(tasks::SourceLocation::Current(),
                   tasks::BindRunOnce(&FileUrlLoader::Start, request, recorder.TakeLoader(),
                                      recorder.TakeClient(), headers_));
    // The recorder belongs to the caller, so Load must not return while the answer is still on its
    // way.
    recorder.Wait();
  }

  std::string Url(const char* name) { return FilePathToFileUrl(directory_.path().Append(name)); }

  tasks::MessageLoop loop_;
  tasks::TempDirectory directory_;
  std::string contents_;
  std::shared_ptr<ResponseHeaders> headers_;
};

TEST_F(FileUrlLoaderTest, ServesFilesWholeAndByRange) {
  ResponseRecorder whole;
  Load(whole, Url("page.txt"));
  EXPECT_EQ(whole.error_code(), kNetOk);
  EXPECT_TRUE(whole.body() == contents_);
  ASSERT_NE(whole.head(), nullptr);
  EXPECT_EQ(whole.head()->mime_type, "text/plain");
  EXPECT_EQ(whole.head()->content_length, 5000);
  // This has to come before the next Load, which replaces headers_.
  EXPECT_EQ(headers_->GetHeader(kContentTypeHeader), "text/plain");
  EXPECT_EQ(whole.status()->decoded_body_length, 5000);

  ResponseRecorder range;
  Load(range, Url("page.txt"), "bytes=-10");
  EXPECT_EQ(range.error_code(), kNetOk);
  // The last 10 of 5000 bytes start at offset 5000 - 10 = 4990.
  EXPECT_EQ(range.body(), contents_.substr(4990));

  ResponseRecorder sniffed;
  Load(sniffed, Url("noext"));
  EXPECT_EQ(sniffed.head()->mime_type, "text/html");
  EXPECT_TRUE(sniffed.head()->mime_type_sniffed);
}

TEST_F(FileUrlLoaderTest, FailuresCompleteWithTheirCodes) {
  struct Case {
    std::string url;
    const char* range;
    int32_t error;
  };
  // A directory counts as not found. Two ranges are refused although each would fit alone, and
  // "bytes=5000-" starts one past the last byte, 4999. A file URL naming another host fails with
  // the general code.
  const Case cases[] = {
      {Url("missing"), nullptr, kNetFileNotFound},
      {FilePathToFileUrl(directory_.path()), nullptr, kNetFileNotFound},
      {Url("page.txt"), "bytes=0-1,5-6", kNetRangeNotSatisfiable},
      {Url("page.txt"), "bytes=5000-", kNetRangeNotSatisfiable},
      {"file://elsewhere/x", nullptr, kNetFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ResponseRecorder recorder;
    Load(recorder, c.url, c.range);
    EXPECT_EQ(recorder.error_code(), c.error);
    // A failed load reports its code at completion and never delivers a response head.
    EXPECT_EQ(recorder.head(), nullptr);
  }
}

}  // namespace
}  // namespace content
