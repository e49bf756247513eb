/*
 * Runs one load to its end on a message loop made for that call and returns the elapsed seconds.
 * Time binds a BufferClient to one endpoint pair, hands the loader the other ends and blocks in
 * the run loop. The client's callbacks run on that loop, drain the pipe and quit it once both the
 * body and the completion status are in. Time then checks the status and byte count before it
 * trusts the measurement.
 */
#include "bench/archive/loader_read.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

#include "native/source_stream_loader.h"
#include "platform/content/interfaces/endpoint_pair.h"
#include "platform/content/interfaces/interface_binding.h"
#include "platform/content/loading/net_error.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/resource_request.h"
#include "platform/content/pipes/pipe_watcher.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace bench {
namespace {

// Copies the body straight from the pipe's ring into the caller's buffer, wrapping around it.
class BufferClient final : public content::RequestClient {
 public:
  BufferClient(std::string* out, tasks::RepeatableClosure done) : out_(out), done_(done) {}

  void OnReceiveResponse(std::unique_ptr<content::ResponseHead> /*head*/) override {}
  void OnStartLoadingBody(content::PipeConsumer body) override {
    body_ = std::move(body);
    watcher_.Watch(body_, tasks::BindRepeatable(&BufferClient::OnReadable, this));
    // The direct call takes whatever the pipe already holds and, once it is empty, arms the
    // watcher for the first time.
    OnReadable({});
  }
  void OnComplete(content::CompletionStatus status) override {
    status_ = status.error_code;
    completed_ = true;
    // Completion can arrive while bytes are still in the pipe, so whichever of OnComplete and
    // OnReadable finishes second runs done_.
    if (body_over_) done_.Run();
  }

  content::InterfaceBinding<content::RequestClient>& binding() { return binding_; }
  [[nodiscard]] bool succeeded() const { return status_ == content::kNetOk && body_over_; }
  [[nodiscard]] size_t size() const { return size_; }

 private:
  void OnReadable(content::PipeSignals /*signals*/) {
    for (;;) {
      const void* data = nullptr;
      uint32_t available = 0;
      const content::IoResult result = body_.BeginRead(&data, &available);
      if (result == content::IoResult::kShouldWait) return watcher_.Arm();
      // A closed pipe and a read error both end the body here; the status and the length check
      // tell them apart later.
      if (result != content::IoResult::kOk) break;
      const char* bytes = static_cast<const char*>(data);
      for (size_t done = 0; done < available;) {
        // With an 8-byte buffer, size_ 6 and 5 bytes available, the first piece is 2 bytes at
        // offset 6 and the second 3 bytes at offset 0. The buffer must not be empty, as its size
        // is the divisor.
        const size_t at = (size_ + done) % out_->size();
        const size_t piece = std::min<size_t>(available - done, out_->size() - at);
        std::memcpy(out_->data() + at, bytes + done, piece);
        done += piece;
      }
      size_ += available;
      if (body_.EndRead(available) != content::IoResult::kOk) break;
    }
    body_over_ = true;
    watcher_.Cancel();
    body_.Reset();
    if (completed_) done_.Run();
  }

  std::string* const out_;
  const tasks::RepeatableClosure done_;
  content::InterfaceBinding<content::RequestClient> binding_{this};
  content::PipeConsumer body_;
  content::PipeWatcher watcher_;
  // Total bytes received, not wrapped at the buffer's size.
  size_t size_ = 0;
  // Starts as a failure, so only a reported kNetOk counts as success.
  int32_t status_ = content::kNetFailed;
  bool completed_ = false;
  bool body_over_ = false;
};

}  // namespace

std::optional<double> LoaderRead::Time(const std::string& url, size_t expected_size,
                                       std::string* buffer) {
  tasks::MessageLoop loop;
  tasks::RunLoop run_loop;
  BufferClient client(buffer, run_loop.QuitClosure());
  auto client_ends = content::EndpointPair<content::RequestClient>::Create();
  auto loader_ends = content::EndpointPair<content::RequestLoader>::Create();
  client.binding().Bind(std::move(client_ends.binding));
  content::ResourceRequest request;
  request.url = url;

  // Endpoint and client setup stays outside the measured time.
  const auto start = std::chrono::steady_clock::now();
  host::StartSourceStreamLoader(request, std::move(loader_ends.binding),
                                std::move(client_ends.caller), nullptr);
  run_loop.Run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!client.succeeded() || client.size() != expected_size) return std::nullopt;
  return seconds;
}

}  // namespace bench
