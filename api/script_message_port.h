// ScriptMessagePort: one end of a channel between scripts that carries structured clones of
// values and, inside them, other ports. Scripts get pairs from the message_channel module and see
// three methods (postMessage, start, close) and two events through the wrapper's emit method:
// "message" with {data, ports} and "close". A port delivers only once started, on the thread
// that made it, from posted tasks; a started, open, entangled port is pinned (its wrapper is
// kept alive without script references) and keeps the application's event loop alive until it
// closes or moves away. Owned by its wrapper (script-binding library wrappable), or deleted by
// the exit clean-up when it outlives the scripts. Its isolate's thread only, which must have a
// task loop.
#pragma once

#include <v8.h>

#include <memory>
#include <optional>
#include <vector>

#include "api/port_handles.h"
#include "binding/cleaned_up_at_exit.h"
#include "binding/event_loop_keep_alive.h"
#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_port_channel.h"
#include "platform/content/pipes/message_port_descriptor.h"
#include "platform/content/pipes/message_receiver.h"
#include "platform/script/call_arguments.h"
#include "platform/script/script_wrappable.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"

namespace host {

class ScriptMessagePort final : public script::ScriptWrappable,
                                public content::MessageReceiver,
                                public CleanedUpAtExit {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"MessagePort"};
  static constexpr char kMessageEvent[] = "message";
  static constexpr char kCloseEvent[] = "close";

  // The module function: {port1, port2}, connected and not started. Throws (and gives nothing)
  // on a thread without a task loop.
  [[nodiscard]] static v8::Local<v8::Value> CreatePortPair(v8::Isolate* isolate);
  // New, unstarted ports for received channels, in order; a channel whose port gets no wrapper
  // is dropped (its end closes).
  [[nodiscard]] static std::vector<PortHandle> EntanglePorts(
      v8::Isolate* isolate, std::vector<content::MessagePortChannel> channels);
  // The channels of the ports, which are disentangled, in order. When an entry is no port, is
  // not entangled or closed, or repeats an earlier one, an Error names the first such index,
  // `threw` is set, nothing is disentangled and the result is empty.
  [[nodiscard]] static std::vector<content::MessagePortChannel> DisentanglePorts(
      v8::Isolate* isolate, const std::vector<PortHandle>& entries, bool* threw);

  ScriptMessagePort(const ScriptMessagePort&) = delete;
  ScriptMessagePort& operator=(const ScriptMessagePort&) = delete;
  ~ScriptMessagePort() override;

  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

  // The connector's receiver: delivers one message as the message event.
  bool Accept(content::PipeMessage* message) override;
  // Looks up the wrapper, its context and the emitter once for the messages of one task.
  void AcceptBatch(Batch& batch) override;

 protected:
  v8::Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                              v8::Local<v8::ObjectTemplate> templ) override;

 private:
  explicit ScriptMessagePort(v8::Isolate* isolate) : isolate_(isolate) {}

  // A new port with its wrapper, or null (and nothing made) when no wrapper can be had.
  static ScriptMessagePort* Create(v8::Isolate* isolate, v8::Local<v8::Object>* wrapper);

  // Script methods.
  void PostMessage(script::CallArguments* args);
  void Start();
  void Close();

  void Entangle(content::MessagePortDescriptor descriptor);
  void Entangle(const content::MessagePortChannel& channel);
  [[nodiscard]] content::MessagePortChannel Disentangle();
  [[nodiscard]] bool IsEntangled() const { return connector_ && connector_->is_valid(); }
  [[nodiscard]] bool IsPeerOf(const ScriptMessagePort& other) const;
  void Pin();
  void Unpin() {
    pin_.Reset();
    keep_alive_.Release();
  }

  // What the messages of one batch share; made by the first of them, on AcceptBatch's stack.
  struct Delivery {
    v8::Local<v8::Object> wrapper;
    v8::Local<v8::Function> emitter;
    std::optional<v8::Context::Scope> context_scope;
  };
  // False, and nothing made, when the port has no wrapper or its context has no emitter.
  [[nodiscard]] bool PrepareDelivery(Delivery* delivery);

  v8::Isolate* const isolate_;
  std::unique_ptr<content::Connector> connector_;
  bool started_ = false;
  bool closed_ = false;
  v8::Global<v8::Object> pin_;
  // Held with the pin: a port that can still receive keeps the application running.
  EventLoopKeepAlive keep_alive_;
  content::MessagePortDescriptor descriptor_;
  // The wrapper whose context and message emitter the last delivery looked up, all held weakly
  // so that later deliveries skip the lookups; each is looked up again once it is gone.
  v8::Global<v8::Object> delivered_wrapper_;
  v8::Global<v8::Context> delivery_context_;
  v8::Global<v8::Function> emitter_;
  // The running batch's delivery, or null outside AcceptBatch.
  Delivery* delivery_ = nullptr;
  tasks::WeakPointerFactory<ScriptMessagePort> weak_factory_{this};
};

}  // namespace host
