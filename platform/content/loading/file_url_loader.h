// FileUrlLoader: the engine's own loader for plain file URLs. It serves the file that the URL
// names, whole or one byte range of it, with a MIME type from the extension or sniffed from
// the first bytes, and answers failures with network error codes (-2 for an unusable URL or
// pipe, -6 for a missing file or a directory, -10 for a refused one, -328 for an unusable
// Range header). It owns itself: it deletes itself once neither of its endpoints is bound.
// Start it on a sequence that allows blocking; everything it does runs there.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/interfaces/interface_binding.h"
#include "platform/content/interfaces/interface_caller.h"
#include "platform/content/interfaces/pending_binding.h"
#include "platform/content/interfaces/pending_caller.h"
#include "platform/content/loading/completion_status.h"
#include "platform/content/loading/file_stream_producer.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/request_loader.h"
#include "platform/content/loading/resource_request.h"
#include "platform/content/loading/response_headers.h"
#include "platform/content/pipes/io_result.h"

namespace content {

class FileUrlLoader final : public RequestLoader {
 public:
  // `headers` (may be null) become the response's headers.
  static void Start(const ResourceRequest& request, PendingBinding<RequestLoader> loader,
                    PendingCaller<RequestClient> client, std::shared_ptr<ResponseHeaders> headers);

  void FollowRedirect() override {}
  void SetPriority(int32_t /*priority*/) override {}
  void PauseBody() override {}
  void ResumeBody() override {}

 private:
  FileUrlLoader() = default;
  ~FileUrlLoader() override = default;

  void Serve(const ResourceRequest& request, PendingBinding<RequestLoader> loader,
             PendingCaller<RequestClient> client, std::shared_ptr<ResponseHeaders> headers);
  void CompleteWithError(int32_t error_code);
  void Complete(IoResult result);
  void OnDisconnect();
  void DeleteIfUnbound();

  std::unique_ptr<FileStreamProducer> producer_;
  InterfaceBinding<RequestLoader> receiver_{this};
  InterfaceCaller<RequestClient> client_;
  uint64_t body_length_ = 0;
};

}  // namespace content
