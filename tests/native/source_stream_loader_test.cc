#include "native/source_stream_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive_format.h"
#include "native/source_stream_request.h"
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
#include "tests/support/archive_writer.h"

namespace host {
namespace {

using content::ResponseRecorder;

// Makes bytes that show a read from the wrong place. The i * 31 term alone repeats every 256
// bytes, and i / 977 shifts it by one every 977 bytes: with seed 1, byte 0 is 1, byte 256 is 1
// again, but byte 1024 is 2. Different seeds keep the contents of two files apart.
std::string Pattern(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed + i / 977) & 0xFF);
  return bytes;
}

class SourceStreamLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory_.Create());
    ArchiveWriter writer;
    writer.AddFile("big.bin", big_);
    writer.AddFile("page.html", "<p>hi</p>");
    writer.AddFile("noext", "<html><body>");
    writer.AddFile("empty.txt", "");
    writer.AddFile("dir/nested.js", "let x = 1;\n", ArchiveWriter::Mode::kExecutable);
    writer.AddUnpackedFile("unpacked.dat", unpacked_);
    writer.AddUnpackedFile("gone.dat", "removed below");
    writer.AddLink("alias.bin", "big.bin");
    writer.AddLink("linked", "dir");
    archive_ = directory_.path().Append(std::string("app") + std::string(kArchiveExtension));
    ASSERT_TRUE(writer.WriteTo(archive_));
    // Deleted after the archive is written, so the archive still lists gone.dat while its bytes
    // are missing from the unpacked directory. Without this the failure case for it would load
    // normally.
    ASSERT_TRUE(
        tasks::DeleteFile(archive_.AddExtension(kArchiveUnpackedExtension).Append("gone.dat")));
    ASSERT_TRUE(tasks::WriteFile(directory_.path().Append("plain.txt"), "plain bytes"));
  }

  // Treats the archive as if it were a directory: the name inside is appended to the archive's own
  // path, and the loader has to find where the one ends and the other begins.
  std::string Url(std::string_view inside) const {
    return content::FilePathToFileUrl(archive_.Append(inside));
  }

  content::ResourceRequest Request(const std::string& url, const char* range) {
    content::ResourceRequest request;
    request.url = url;
    if (range != nullptr) request.headers.SetHeader(content::kRangeHeader, range);
    return request;
  }

  // Each load gets a new headers object and replaces headers_, so a test must look at headers_
  // before it loads again. A null range sends no Range header at all.
  void Load(ResponseRecorder& recorder, const std::string& url, const char* range = nullptr) {
    headers_ = std::make_shared<content::ResponseHeaders>();
    StartSourceStreamLoader(Request(url, range), recorder.TakeLoader(), recorder.TakeClient(),
                            headers_);
    recorder.Wait();
  }

  // Declared first, so the loop exists before the other members and is destroyed after them.
  tasks::MessageLoop loop_;
  tasks::TempDirectory directory_;
  tasks::FilePath archive_;
  const std::string big_ = Pattern(5000, 1);
  const std::string unpacked_ = Pattern(3000, 2);
  std::shared_ptr<content::ResponseHeaders> headers_;
};

TEST_F(SourceStreamLoaderTest, ServesExactlyThePackedBytes) {
  struct Case {
    const char* inside;
    const char* range;
    // A reference to the fixture's string, which outlives the table, so the thousands of bytes are
    // not copied for each row.
    const std::string& contents;
    size_t first;
    size_t length;
  };
  // Both ends of a range count: bytes=1000-1100 is 101 bytes, 24 of them before offset 1024 and 77
  // from there on. A suffix range counts from the end, so -10 starts at 5000 - 10 = 4990, and
  // -9000 is cut to the whole file. An end past the file is cut too: 4000-99999 leaves 5000 - 4000
  // = 1000 bytes.
  const Case cases[] = {
      {"big.bin", nullptr, big_, 0, 5000},
      {"big.bin", "bytes=0-0", big_, 0, 1},
      {"big.bin", "bytes=4999-4999", big_, 4999, 1},
      {"big.bin", "bytes=4999-", big_, 4999, 1},
      {"big.bin", "bytes=1000-1100", big_, 1000, 101},   // Spans the end of the first read.
      {"big.bin", "bytes=10-20", big_, 10, 11},          // Within the first read.
      {"big.bin", "bytes=1024-2047", big_, 1024, 1024},  // Starts right after it.
      {"big.bin", "bytes=-10", big_, 4990, 10},
      {"big.bin", "bytes=-9000", big_, 0, 5000},
      {"big.bin", "bytes=4000-99999", big_, 4000, 1000},
      {"alias.bin", "bytes=1-3", big_, 1, 3},
      {"unpacked.dat", nullptr, unpacked_, 0, 3000},
      {"unpacked.dat", "bytes=2990-", unpacked_, 2990, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inside << " " << (c.range ? c.range : "whole"));
    ResponseRecorder recorder;
    Load(recorder, Url(c.inside), c.range);
    EXPECT_EQ(recorder.error_code(), content::kNetOk);
    // Compared inside EXPECT_TRUE, so a mismatch does not print thousands of binary bytes.
    EXPECT_TRUE(recorder.body() == c.contents.substr(c.first, c.length));
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(recorder.head(), nullptr);
    EXPECT_EQ(recorder.head()->content_length, static_cast<int64_t>(c.length));
    const content::CompletionStatus& status = *recorder.status();
    EXPECT_EQ(status.transferred_length, static_cast<int64_t>(c.length));
    EXPECT_EQ(status.encoded_body_length, static_cast<int64_t>(c.length));
    EXPECT_EQ(status.decoded_body_length, static_cast<int64_t>(c.length));
    // One event of each kind in this order: the client must know the head before the body, and
    // completion comes last.
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"response", "body", "complete"}));
  }
}

TEST_F(SourceStreamLoaderTest, NamesTheTypeFromTheNameOrTheBytes) {
  ResponseRecorder named;
  Load(named, Url("page.html"));
  EXPECT_EQ(named.head()->mime_type, "text/html");
  EXPECT_FALSE(named.head()->mime_type_sniffed);
  // Compares pointers: the response carries the very object given to the loader, and the loader
  // has added the content type to it.
  EXPECT_EQ(named.head()->headers, headers_);
  EXPECT_EQ(headers_->GetHeader(content::kContentTypeHeader), "text/html");
  EXPECT_EQ(named.body(), "<p>hi</p>");

  ResponseRecorder sniffed;
  // The path runs through the directory link "linked" to dir/nested.js, so links must be followed
  // in the middle of a path and not just at its end.
  Load(sniffed, Url("linked/nested.js"));
  EXPECT_EQ(sniffed.head()->mime_type, "text/javascript");
  ResponseRecorder by_bytes;
  // The name has no extension to go by, so the type has to come from the leading "<html>" bytes,
  // and the head says that it was sniffed.
  Load(by_bytes, Url("noext"));
  EXPECT_EQ(by_bytes.head()->mime_type, "text/html");
  EXPECT_TRUE(by_bytes.head()->mime_type_sniffed);
}

TEST_F(SourceStreamLoaderTest, AnEmptyEntryIsAnEmptySuccess) {
  ResponseRecorder recorder;
  Load(recorder, Url("empty.txt"));
  EXPECT_EQ(recorder.error_code(), content::kNetOk);
  EXPECT_EQ(recorder.head()->content_length, 0);
  EXPECT_EQ(recorder.body(), "");
  // An empty string alone would also fit a body that never came. This tells that a body was handed
  // over and reached its end.
  EXPECT_TRUE(recorder.body_ended());
  EXPECT_EQ(recorder.status()->decoded_body_length, 0);
}

TEST_F(SourceStreamLoaderTest, FailuresCompleteWithTheirCodesAndNoResponse) {
  struct Case {
    std::string url;
    const char* range;
    int32_t error;
  };
  // A directory and a missing archive count as not found, like a missing entry. Of the ranges,
  // 5000- starts one past the last byte, 4999, and a suffix of an empty file has no byte to give.
  // Several ranges at once are refused, not merged. A URL naming another host fails even though
  // its path is a real entry.
  const Case cases[] = {
      {Url("missing.txt"), nullptr, content::kNetFileNotFound},
      {Url("dir"), nullptr, content::kNetFileNotFound},
      {content::FilePathToFileUrl(directory_.path().Append("absent.pack/a.txt")), nullptr,
       content::kNetFileNotFound},
      {Url("gone.dat"), nullptr, content::kNetFileNotFound},  // Unpacked, but not on disk.
      {Url("big.bin"), "bytes=0-1,3-4", content::kNetRangeNotSatisfiable},
      {Url("big.bin"), "bytes=5000-", content::kNetRangeNotSatisfiable},
      {Url("big.bin"), "bytes=x-1", content::kNetRangeNotSatisfiable},
      {Url("empty.txt"), "bytes=-1", content::kNetRangeNotSatisfiable},
      {"file://elsewhere" + archive_.Append("big.bin").value(), nullptr, content::kNetFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ResponseRecorder recorder;
    Load(recorder, c.url, c.range);
    EXPECT_EQ(recorder.error_code(), c.error);
    // Completion is the sole event: a client must not see a response head for a request that
    // failed before streaming.
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"complete"});
  }
}

TEST_F(SourceStreamLoaderTest, OtherFileUrlsGoToTheEngineLoader) {
  ResponseRecorder recorder;
  // The file lies beside the archive, not in it. Offset 6 of "plain bytes" is the b, so a body of
  // "bytes" shows that the range travels along with the request.
  Load(recorder, content::FilePathToFileUrl(directory_.path().Append("plain.txt")), "bytes=6-");
  EXPECT_EQ(recorder.error_code(), content::kNetOk);
  EXPECT_EQ(recorder.body(), "bytes");
  EXPECT_EQ(recorder.head()->mime_type, "text/plain");
}

TEST_F(SourceStreamLoaderTest, TheStreamOutlivesTheLoaderEndpoint) {
  ArchiveWriter writer;
  // 3 << 20 is 3,145,728 bytes, so the stream has to wait for the reader and go on writing long
  // after the endpoint has closed.
  const std::string large = Pattern(3 << 20, 3);  // Several times the pipe.
  writer.AddFile("large.bin", large);
  const tasks::FilePath path = directory_.path().Append("large.pack");
  ASSERT_TRUE(writer.WriteTo(path));
  ResponseRecorder recorder;
  recorder.CloseLoader();  // Gone before the loader even starts.
  // Started directly because Load would pass a headers object. With null headers the response must
  // still come, and its head then carries none.
  StartSourceStreamLoader(Request(content::FilePathToFileUrl(path.Append("large.bin")), nullptr),
                          recorder.TakeLoader(), recorder.TakeClient(), nullptr);
  recorder.Wait();
  EXPECT_EQ(recorder.error_code(), content::kNetOk);
  EXPECT_TRUE(recorder.body() == large);
  EXPECT_EQ(recorder.head()->headers, nullptr);
}

TEST_F(SourceStreamLoaderTest, AnArchiveCutShortFailsTheStream) {
  ArchiveWriter writer;
  const std::string contents = Pattern(300000, 4);
  writer.AddFile("small.txt", "small");
  writer.AddFile("big.bin", contents);
  const tasks::FilePath path = directory_.path().Append("cut.pack");
  ASSERT_TRUE(writer.WriteTo(path));
  ResponseRecorder opened;  // Opens and caches the archive while it is whole.
  Load(opened, content::FilePathToFileUrl(path.Append("small.txt")));
  ASSERT_EQ(opened.body(), "small");

  // Build gives the archive's bytes again, for their size. Cutting 250,000 from the end leaves
  // about 50,000 of the 300,000 bytes of big.bin, so the stream can start and then runs out.
  ASSERT_EQ(::truncate(path.value().c_str(),
                       static_cast<off_t>(std::string(writer.Build()).size() - 250000)),
            0);
  ResponseRecorder recorder;
  Load(recorder, content::FilePathToFileUrl(path.Append("big.bin")));
  EXPECT_EQ(recorder.error_code(), content::kNetFailed);
  EXPECT_LT(recorder.body().size(), contents.size());
  // How much arrives is left open, but it must be an unbroken start of the real contents, with
  // nothing made up for the lost part.
  EXPECT_TRUE(contents.starts_with(recorder.body()));
}

TEST_F(SourceStreamLoaderTest, AShortFirstWriteFailsTheRequest) {
  // A pipe smaller than the first read cannot take it whole.
  ResponseRecorder recorder;
  // The record is filled by hand because the loader below is constructed with its own pipe
  // options, which StartSourceStreamLoader takes no argument for.
  SourceStreamRequest start{Request(Url("big.bin"), nullptr), recorder.TakeLoader(),
                            recorder.TakeClient(), nullptr};
  // Runs the loader on a pool sequence that may block, while the test thread waits in the
  // recorder. The record is moved into the task and on into Start, and the task keeps no pointer
  // to the loader once Start returns.
  tasks::ThreadPool::Shared()
      .CreateSequence({tasks::Blocking::kAllowed})
      ->PostTask(tasks::SourceLocation::Current(),
                 tasks::BindRunOnce(
                     [](SourceStreamRequest record) {
                       (new SourceStreamLoader({1, 16}))->Start(record);
                     },
                     std::move(start)));
  recorder.Wait();
  EXPECT_EQ(recorder.error_code(), content::kNetFailed);
  // The entry exists and is readable, yet no response is seen: the first write has to succeed
  // before the head is sent.
  EXPECT_EQ(recorder.events(), std::vector<std::string>{"complete"});
}

}  // namespace
}  // namespace host
