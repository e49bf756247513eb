#include "platform/content/loading/file_url_loader.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/loading/byte_range.h"
#include "platform/content/loading/file_data_source.h"
#include "platform/content/loading/file_url.h"
#include "platform/content/loading/http_header_names.h"
#include "platform/content/loading/mime_type.h"
#include "platform/content/loading/net_error.h"
#include "platform/content/loading/response_head.h"
#include "platform/content/pipes/data_pipe.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_error.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/logging/source_location.h"

namespace content {
namespace {

constexpr size_t kSniffSize = 1024;
constexpr uint32_t kPipeCapacity = 256u << 10;

int32_t NetErrorFromFileError(tasks::FileError error) {
  switch (error) {
    case tasks::FileError::kNotFound:
    case tasks::FileError::kNotADirectory:
    case tasks::FileError::kIsDirectory:
      return kNetFileNotFound;
    case tasks::FileError::kAccessDenied:
      return kNetAccessDenied;
    case tasks::FileError::kNoMemory:
    case tasks::FileError::kTooManyOpened:
      return kNetOutOfMemory;
    default:
      return kNetFailed;
  }
}

}  // namespace

void FileUrlLoader::Start(const ResourceRequest& request, PendingBinding<RequestLoader> loader,
                          PendingCaller<RequestClient> client,
                          std::shared_ptr<ResponseHeaders> headers) {
  (new FileUrlLoader())->Serve(request, std::move(loader), std::move(client), std::move(headers));
}

void FileUrlLoader::Serve(const ResourceRequest& request, PendingBinding<RequestLoader> loader,
                          PendingCaller<RequestClient> client,
                          std::shared_ptr<ResponseHeaders> headers) {
  client_.Bind(std::move(client));
  receiver_.Bind(std::move(loader));
  receiver_.set_disconnect_handler(tasks::BindRunOnce(&FileUrlLoader::OnDisconnect, this));

  tasks::FilePath path;
  if (!FileUrlToPath(request.url, &path)) return CompleteWithError(kNetFailed);
  if (tasks::DirectoryExists(path)) return CompleteWithError(kNetFileNotFound);
  tasks::File file(path, tasks::File::kOpen | tasks::File::kRead);
  if (!file.IsValid()) return CompleteWithError(NetErrorFromFileError(file.error()));
  const int64_t size = file.GetLength();
  if (size < 0) return CompleteWithError(kNetFailed);

  uint64_t first = 0;
  body_length_ = static_cast<uint64_t>(size);
  if (const std::optional<std::string> value = request.headers.GetHeader(kRangeHeader)) {
    std::vector<ByteRange> ranges;
    if (!ParseByteRangeHeader(*value, &ranges) || ranges.size() != 1 ||
        !ranges[0].ComputeBounds(size)) {
      return CompleteWithError(kNetRangeNotSatisfiable);
    }
    first = static_cast<uint64_t>(ranges[0].first());
    body_length_ = static_cast<uint64_t>(ranges[0].last() - ranges[0].first() + 1);
  }

  PipeProducer producer;
  PipeConsumer consumer;
  if (CreateDataPipe({1, kPipeCapacity}, &producer, &consumer) != IoResult::kOk) {
    return CompleteWithError(kNetFailed);
  }
  auto source = std::make_unique<FileDataSource>(std::move(file));

  auto head = std::make_unique<ResponseHead>();
  head->request_start = std::chrono::system_clock::now();
  head->response_start = std::chrono::system_clock::now();
  head->headers = std::move(headers);
  head->content_length = static_cast<int64_t>(body_length_);
  if (std::optional<std::string> type = MimeTypeFromPath(path)) {
    head->mime_type = std::move(*type);
  } else {
    std::string sniffed(std::min<uint64_t>(body_length_, kSniffSize), '\0');
    const FileDataSource::ReadResult read = source->Read(first, sniffed.data(), sniffed.size());
    if (read.status != IoResult::kOk) return CompleteWithError(kNetFailed);
    sniffed.resize(static_cast<size_t>(read.bytes_read));
    head->mime_type = SniffMimeType(sniffed, head->mime_type);
    head->mime_type_sniffed = true;
  }
  if (head->headers) head->headers->SetHeader(kContentTypeHeader, head->mime_type);

  client_.Send(tasks::SourceLocation::Current(), &RequestClient::OnReceiveResponse,
               std::move(head));
  client_.Send(tasks::SourceLocation::Current(), &RequestClient::OnStartLoadingBody,
               std::move(consumer));
  if (body_length_ == 0) return Complete(IoResult::kOk);

  source->SetRange(first, first + body_length_);
  producer_ = std::make_unique<FileStreamProducer>(std::move(producer));
  producer_->Write(std::move(source), tasks::BindRunOnce(&FileUrlLoader::Complete, this));
}

void FileUrlLoader::CompleteWithError(int32_t error_code) {
  client_.Send(tasks::SourceLocation::Current(), &RequestClient::OnComplete,
               CompletionStatus{error_code, 0, 0, 0});
  client_.Reset();
  DeleteIfUnbound();
}

void FileUrlLoader::Complete(IoResult result) {
  producer_.reset();
  client_.Send(tasks::SourceLocation::Current(), &RequestClient::OnComplete,
               CompletionStatus::ForBodyResult(result, static_cast<int64_t>(body_length_)));
  client_.Reset();
  DeleteIfUnbound();
}

void FileUrlLoader::OnDisconnect() {
  receiver_.Reset();
  DeleteIfUnbound();
}

void FileUrlLoader::DeleteIfUnbound() {
  if (!receiver_.is_bound() && !client_.is_bound()) delete this;
}

}  // namespace content
