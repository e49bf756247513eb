#include "native/source_stream_loader.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/archive/archive.h"
#include "common/archive/archive_cache.h"
#include "common/archive/archive_file_info.h"
#include "common/archive/archive_path.h"
#include "platform/content/loading/byte_range.h"
#include "platform/content/loading/completion_status.h"
#include "platform/content/loading/file_data_source.h"
#include "platform/content/loading/file_url.h"
#include "platform/content/loading/file_url_loader.h"
#include "platform/content/loading/http_header_names.h"
#include "platform/content/loading/mime_type.h"
#include "platform/content/loading/net_error.h"
#include "platform/content/loading/response_head.h"
#include "platform/content/pipes/pipe_consumer.h"
#include "platform/content/pipes/pipe_producer.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/task_traits.h"
#include "platform/tasks/pool/thread_pool.h"

namespace host {
namespace {

using content::IoResult;

constexpr tasks::TaskTraits kLoaderTraits{tasks::Blocking::kAllowed};
// Traces name the start task by this line, which stays put when the code around it moves.
constexpr int kStartTaskLine = 397;

// What the first read's status means for the request: kNetOk goes on.
int32_t FirstReadError(IoResult status) {
  // Statuses not named here become kNetFailed, so an unexpected failure can never pass for kNetOk.
  switch (status) {
    case IoResult::kOk:
      return content::kNetOk;
    case IoResult::kCancelled:
    case IoResult::kAborted:
      return content::kNetAborted;
    case IoResult::kNotFound:
      return content::kNetFileNotFound;
    case IoResult::kPermissionDenied:
      return content::kNetAccessDenied;
    case IoResult::kResourceExhausted:
      return content::kNetOutOfMemory;
    default:
      return content::kNetFailed;
  }
}

// The request is held by value here, so the reference given to Start stays valid even when the
// loader deletes itself during the call.
void RunSourceStreamLoader(SourceStreamRequest start) { (new SourceStreamLoader())->Start(start); }

}  // namespace

SourceStreamLoader::SourceStreamLoader(content::DataPipeOptions pipe_options)
    : pipe_options_(pipe_options) {}

SourceStreamLoader::~SourceStreamLoader() = default;

void SourceStreamLoader::Start(SourceStreamRequest& start) {
  tasks::FilePath path;
  if (!content::FileUrlToPath(start.request.url, &path)) {
    content::InterfaceCaller<content::RequestClient> client(std::move(start.client));
    client.Send(tasks::SourceLocation::Current(), &content::RequestClient::OnComplete,
                content::CompletionStatus{content::kNetFailed, 0, 0, 0});
    return DeleteIfUnbound();
  }
  tasks::FilePath archive_path;
  tasks::FilePath path_inside;
  if (!SplitArchivePath(path, &archive_path, &path_inside, ArchivePathMatch::kBelowOnly)) {
    content::FileUrlLoader::Start(start.request, std::move(start.loader), std::move(start.client),
                                  std::move(start.headers));
    return DeleteIfUnbound();
  }

  client_.Bind(std::move(start.client));
  receiver_.Bind(std::move(start.loader));
  receiver_.set_disconnect_handler(tasks::BindRunOnce(&SourceStreamLoader::OnDisconnect, this));

  ArchiveFileInfo info;
  tasks::FilePath file_path;
  if (!LocateEntry(archive_path, path_inside, &info, &file_path)) {
    return CompleteWithError(content::kNetFileNotFound);
  }
  ServeEntry(start, path, info, file_path);
}

bool SourceStreamLoader::LocateEntry(const tasks::FilePath& archive_path,
                                     const tasks::FilePath& path_inside, ArchiveFileInfo* info,
                                     tasks::FilePath* file_path) {
  const std::shared_ptr<Archive> archive = GetOrCreateArchive(archive_path);
  if (!archive || !archive->GetFileInfo(path_inside, info)) return false;
  *file_path = archive->path();
  if (info->unpacked) {
    // A copy that cannot be made leaves no path; the open then fails the first read.
    if (!archive->CopyFileOut(path_inside, file_path)) *file_path = tasks::FilePath();
    info->offset = 0;
  }
  return true;
}

bool SourceStreamLoader::RequestedRange(const content::ResourceRequest& request, uint64_t size,
                                        uint64_t* first, uint64_t* length) {
  *first = 0;
  *length = size;
  const std::optional<std::string> value = request.headers.GetHeader(content::kRangeHeader);
  if (!value) return true;
  std::vector<content::ByteRange> ranges;
  if (!content::ParseByteRangeHeader(*value, &ranges) || ranges.size() != 1 ||
      !ranges[0].ComputeBounds(static_cast<int64_t>(size))) {
    return false;
  }
  *first = static_cast<uint64_t>(ranges[0].first());
  *length = static_cast<uint64_t>(ranges[0].last() - ranges[0].first()) + 1;
  return true;
}

void SourceStreamLoader::ServeEntry(SourceStreamRequest& start, const tasks::FilePath& path,
                                    const ArchiveFileInfo& info, const tasks::FilePath& file_path) {
  auto head = std::make_unique<content::ResponseHead>();
  head->request_start = std::chrono::system_clock::now();
  head->response_start = std::chrono::system_clock::now();
  head->headers = start.headers;

  content::PipeProducer producer;
  content::PipeConsumer consumer;
  if (content::CreateDataPipe(pipe_options_, &producer, &consumer) != IoResult::kOk) {
    return CompleteWithError(content::kNetFailed);
  }
  auto source = std::make_unique<content::FileDataSource>(
      tasks::File(file_path, tasks::File::kOpen | tasks::File::kRead));

  std::vector<char> buffer(std::min(info.size, kSniffSize), '\0');
  const content::FileDataSource::ReadResult read =
      source->Read(info.offset, buffer.data(), buffer.size());
  if (const int32_t error = FirstReadError(read.status); error != content::kNetOk) {
    return CompleteWithError(error);
  }
  const uint64_t bytes_read = read.bytes_read;

  uint64_t first = 0;
  uint64_t length = 0;
  if (!RequestedRange(start.request, info.size, &first, &length)) {
    return CompleteWithError(content::kNetRangeNotSatisfiable);
  }
  total_body_bytes_ = static_cast<uint32_t>(length);
  head->content_length = length > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                             ? std::numeric_limits<int64_t>::max()
                             : static_cast<int64_t>(length);

  if (first < bytes_read) {
    const auto wanted = static_cast<uint32_t>(std::min(bytes_read - first, length));
    uint32_t written = wanted;
    const IoResult result = producer.Write(buffer.data() + first, &written);
    // A short write would drop bytes from the middle of the body; it fails the request.
    if (result != IoResult::kOk) return Complete(result);
    if (written < wanted) return Complete(IoResult::kResourceExhausted);
    first = bytes_read;
    length -= wanted;
  }

  SetMimeType(path, std::string_view(buffer.data(), static_cast<size_t>(bytes_read)), head.get());
  client_.Send(tasks::SourceLocation::Current(), &content::RequestClient::OnReceiveResponse,
               std::move(head));
  client_.Send(tasks::SourceLocation::Current(), &content::RequestClient::OnStartLoadingBody,
               std::move(consumer));
  // The producer end closes when this function returns, which ends an empty body.
  if (length == 0) return Complete(IoResult::kOk);

  source->SetRange(info.offset + first, info.offset + first + length);
  producer_ = std::make_unique<content::FileStreamProducer>(std::move(producer));
  // The producer may finish, and this loader be deleted, before Write returns.
  producer_->Write(std::move(source), tasks::BindRunOnce(&SourceStreamLoader::Complete, this));
}

void SourceStreamLoader::SetMimeType(const tasks::FilePath& path, std::string_view first_bytes,
                                     content::ResponseHead* head) {
  if (std::optional<std::string> type = content::MimeTypeFromPath(path)) {
    head->mime_type = std::move(*type);
  } else {
    head->mime_type = content::SniffMimeType(first_bytes, head->mime_type);
    head->mime_type_sniffed = true;
  }
  if (head->headers) head->headers->SetHeader(content::kContentTypeHeader, head->mime_type);
}

// For failures before any body byte is written: the status carries the network code and zero
// counts.
void SourceStreamLoader::CompleteWithError(int32_t error_code) {
  client_.Send(tasks::SourceLocation::Current(), &content::RequestClient::OnComplete,
               content::CompletionStatus{error_code, 0, 0, 0});
  client_.Reset();
  DeleteIfUnbound();
}

// Start also calls this before a producer exists; the reset then does nothing.
void SourceStreamLoader::Complete(IoResult result) {
  producer_.reset();
  client_.Send(tasks::SourceLocation::Current(), &content::RequestClient::OnComplete,
               content::CompletionStatus::ForBodyResult(result, total_body_bytes_));
  client_.Reset();
  DeleteIfUnbound();
}

// Losing the loader endpoint does not stop a running body: the client is still bound, so deletion
// waits for Complete.
void SourceStreamLoader::OnDisconnect() {
  receiver_.Reset();
  DeleteIfUnbound();
}

void SourceStreamLoader::DeleteIfUnbound() {
  // Callers must touch no member after this call.
  if (!receiver_.is_bound() && !client_.is_bound()) delete this;
}

void StartSourceStreamLoader(const content::ResourceRequest& request,
                             content::PendingBinding<content::RequestLoader> loader,
                             content::PendingCaller<content::RequestClient> client,
                             std::shared_ptr<content::ResponseHeaders> headers) {
  // The request is copied into the task because the caller's reference may not outlive this call.
  std::shared_ptr<tasks::TaskPoster> runner =
      tasks::ThreadPool::Shared().CreateSequence(kLoaderTraits);
  runner->PostTask(tasks::SourceLocation(__func__, __FILE__, kStartTaskLine),
                   tasks::BindRunOnce(&RunSourceStreamLoader,
                                      SourceStreamRequest{request, std::move(loader),
                                                          std::move(client), std::move(headers)}));
}

}  // namespace host
