// SourceStreamLoader: serves one file-URL request. When the URL's path leads into a packed
// archive it answers itself: a response head (MIME type from the name or the first bytes,
// content length), a pipe carrying the entry's bytes (whole or one byte range) and a
// completion status with a network error code. Other file URLs go, unchanged, to the engine's
// own file loader.
//
// Self-owned: created with new by its start task, it deletes itself once neither its loader
// endpoint nor its client endpoint is bound. Everything it does runs on the one thread-pool
// sequence made for its request, which allows blocking; it takes no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/archive/archive_file_info.h"
#include "native/source_stream_request.h"
#include "platform/content/interfaces/interface_binding.h"
#include "platform/content/interfaces/interface_caller.h"
#include "platform/content/loading/file_stream_producer.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/request_loader.h"
#include "platform/content/loading/resource_request.h"
#include "platform/content/loading/response_head.h"
#include "platform/content/pipes/data_pipe.h"
#include "platform/content/pipes/io_result.h"
#include "platform/tasks/files/file_path.h"

namespace host {

class SourceStreamLoader final : public content::RequestLoader {
 public:
  // At most this many bytes are read before the response head goes out.
  static constexpr uint32_t kSniffSize = 1024;
  // The body pipe; it must hold a whole first read.
  static constexpr content::DataPipeOptions kPipeOptions{1, 1024u << 10};

  explicit SourceStreamLoader(content::DataPipeOptions pipe_options = kPipeOptions);

  // Runs the start sequence on the request's sequence; may delete the loader before it
  // returns. Moves out of `start` the endpoints and headers it keeps or hands on.
  void Start(SourceStreamRequest& start);

  void CompleteWithError(int32_t error_code);
  // `result` is the body stream's: kOk completes with success, anything else with -2.
  void Complete(content::IoResult result);
  void OnDisconnect();

  // The loader keeps no state for these.
  void FollowRedirect() override {}
  void SetPriority(int32_t /*priority*/) override {}
  void PauseBody() override {}
  void ResumeBody() override {}

 private:
  ~SourceStreamLoader() override;

  // The entry's info and the file that holds its bytes; false when there is no such entry.
  [[nodiscard]] static bool LocateEntry(const tasks::FilePath& archive_path,
                                        const tasks::FilePath& path_inside, ArchiveFileInfo* info,
                                        tasks::FilePath* file_path);
  // The body's first byte and length: the whole entry, or the one range the request asks for;
  // false when the range header cannot be served.
  [[nodiscard]] static bool RequestedRange(const content::ResourceRequest& request, uint64_t size,
                                           uint64_t* first, uint64_t* length);
  // The type from the name, else sniffed from the first bytes.
  static void SetMimeType(const tasks::FilePath& path, std::string_view first_bytes,
                          content::ResponseHead* head);
  // Answers with the entry's head and body; may delete the loader before it returns.
  void ServeEntry(SourceStreamRequest& start, const tasks::FilePath& path,
                  const ArchiveFileInfo& info, const tasks::FilePath& file_path);
  void DeleteIfUnbound();

  const content::DataPipeOptions pipe_options_;
  std::unique_ptr<content::FileStreamProducer> producer_;
  content::InterfaceBinding<content::RequestLoader> receiver_{this};
  content::InterfaceCaller<content::RequestClient> client_;
  uint32_t total_body_bytes_ = 0;
};

// Posts the request to a new sequence of the thread pool, where a new SourceStreamLoader
// serves it. Any thread; never fails in a way the caller sees.
void StartSourceStreamLoader(const content::ResourceRequest& request,
                             content::PendingBinding<content::RequestLoader> loader,
                             content::PendingCaller<content::RequestClient> client,
                             std::shared_ptr<content::ResponseHeaders> headers);

}  // namespace host
