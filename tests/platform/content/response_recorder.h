// ResponseRecorder: a test client of one request. It binds a RequestClient on the calling
// thread (which needs a MessageLoop), reads the body pipe to its end as bytes arrive and
// records everything the loader sent; Wait runs the loop until the load is over and the loader
// has let go of the client end. It keeps the caller end of the loader's endpoint until it is
// destroyed (or CloseLoader), and records when the loader closes that endpoint. One thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/interfaces/endpoint_pair.h"
#include "platform/content/interfaces/interface_binding.h"
#include "platform/content/interfaces/interface_caller.h"
#include "platform/content/loading/completion_status.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/request_loader.h"
#include "platform/content/loading/response_head.h"
#include "platform/content/pipes/pipe_consumer.h"
#include "platform/content/pipes/pipe_watcher.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {

class ResponseRecorder final : public RequestClient {
 public:
  ResponseRecorder() {
    EndpointPair<RequestClient> client = EndpointPair<RequestClient>::Create();
    binding_.Bind(std::move(client.binding));
    binding_.set_disconnect_handler(tasks::BindRunOnce(&ResponseRecorder::OnClientGone, this));
    pending_client_ = std::move(client.caller);
    EndpointPair<RequestLoader> loader = EndpointPair<RequestLoader>::Create();
    loader_.Bind(std::move(loader.caller));
    loader_.set_disconnect_handler(tasks::BindRunOnce(&ResponseRecorder::OnLoaderGone, this));
    pending_loader_ = std::move(loader.binding);
  }

  // The ends to hand to the loader.
  [[nodiscard]] PendingCaller<RequestClient> TakeClient() { return std::move(pending_client_); }
  [[nodiscard]] PendingBinding<RequestLoader> TakeLoader() { return std::move(pending_loader_); }

  // Runs until the status has come, the body (if any) has ended and the loader has closed the
  // client end.
  void Wait() {
    tasks::RunLoop run_loop;
    quit_ = run_loop.QuitClosure();
    if (!Done()) run_loop.Run();
    quit_.Reset();
  }

  // Closes the caller end of the loader endpoint, as a client that cancels.
  void CloseLoader() { loader_.Reset(); }

  void OnReceiveResponse(std::unique_ptr<ResponseHead> head) override {
    events_.push_back("response");
    head_ = std::move(head);
  }
  void OnStartLoadingBody(PipeConsumer body) override {
    events_.push_back("body");
    body_ = std::move(body);
    watcher_.Watch(body_, tasks::BindRepeatable(&ResponseRecorder::OnReadable, this));
    OnReadable({});
  }
  void OnComplete(CompletionStatus status) override {
    events_.push_back("complete");
    status_ = status;
    QuitIfDone();
  }

  [[nodiscard]] const ResponseHead* head() const { return head_.get(); }
  [[nodiscard]] const std::string& body() const { return bytes_; }
  [[nodiscard]] bool body_ended() const { return body_ended_; }
  [[nodiscard]] const std::optional<CompletionStatus>& status() const { return status_; }
  [[nodiscard]] int32_t error_code() const { return status_ ? status_->error_code : 1; }
  [[nodiscard]] bool loader_gone() const { return loader_gone_; }
  [[nodiscard]] const std::vector<std::string>& events() const { return events_; }

 private:
  void OnReadable(PipeSignals /*signals*/) {
    const IoResult result = body_.ReadAvailable(&bytes_);
    if (result == IoResult::kShouldWait) {
      watcher_.Arm();
      return;
    }
    body_ended_ = true;
    watcher_.Cancel();
    body_.Reset();
    QuitIfDone();
  }
  void OnLoaderGone() { loader_gone_ = true; }
  void OnClientGone() {
    client_gone_ = true;
    QuitIfDone();
  }
  [[nodiscard]] bool Done() const {
    const bool body_over = !body_.is_valid() || body_ended_;
    return status_.has_value() && body_over && client_gone_;
  }
  void QuitIfDone() {
    if (quit_ && Done()) quit_.Run();
  }

  InterfaceBinding<RequestClient> binding_{this};
  PendingCaller<RequestClient> pending_client_;
  InterfaceCaller<RequestLoader> loader_;
  PendingBinding<RequestLoader> pending_loader_;
  std::unique_ptr<ResponseHead> head_;
  PipeConsumer body_;
  PipeWatcher watcher_;
  std::string bytes_;
  bool body_ended_ = false;
  std::optional<CompletionStatus> status_;
  bool loader_gone_ = false;
  bool client_gone_ = false;
  std::vector<std::string> events_;
  tasks::RepeatableClosure quit_;
};

}  // namespace content
