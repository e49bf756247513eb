#include "api/script_message_port.h"

#include <node.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "binding/emit_event.h"
#include "binding/error_thrower.h"
#include "binding/microtasks_scope.h"
#include "binding/serialize_value.h"
#include "platform/content/pipes/message_port_descriptor_pair.h"
#include "platform/content/pipes/transferable_message.h"
#include "platform/script/class_template_builder.h"
#include "platform/script/script_object_builder.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/current_thread.h"

namespace host {

namespace {

using v8::Isolate;
using v8::Local;
using v8::Object;
using v8::Value;

constexpr char kConnectorName[] = "MessagePort";
constexpr std::string_view kNoTaskLoopMessage = "Message ports need a thread with a task loop";
constexpr std::string_view kMissingValueMessage = "postMessage needs a value to send";
constexpr std::string_view kTransferPrefix = "Port at index ";
constexpr std::string_view kSelfSuffix = " is the port the message is posted on";
constexpr std::string_view kPeerSuffix = " is the other end of the sending port's channel";
constexpr std::string_view kTransferSeparator = " cannot be transferred: ";
constexpr std::string_view kNoPortReason = "it is no port";
constexpr std::string_view kNotEntangledReason = "it is closed or was already transferred";
constexpr std::string_view kRepeatedReason = "it is listed more than once";
constexpr std::string_view kTransferSuffix = ".";

std::string TransferText(size_t index, std::string_view suffix) {
  return std::string(kTransferPrefix) + std::to_string(index) + std::string(suffix);
}

std::string TransferErrorText(size_t index, std::string_view reason) {
  return TransferText(
      index, std::string(kTransferSeparator) + std::string(reason) + std::string(kTransferSuffix));
}

// The message event goes through one small script function per context, which calls the
// wrapper's emit with a new {data, ports} object: the engine then builds the object and finds
// emit with its inline caches, where the same steps through the native interface cost several
// times more per message. A message without ports passes none, and the function makes the empty
// list, as cheaply. The script sees the same call: emit("message", {data, ports}).
constexpr char kMessageEmitterSource[] =
    "return this.emit(name, {data, ports: ports === undefined ? [] : ports});";

// The key under which a context's global object keeps its emitter, and the event's name. Both
// live as long as the isolate, so they are made again only when the thread moves to another
// isolate.
struct MessageEmitterNames {
  Isolate* isolate = nullptr;
  v8::Eternal<v8::Private> key;
  v8::Eternal<v8::String> event_name;
};

constexpr char kMessageEmitterKey[] = "host::MessagePort::emitter";

// Each context compiles its emitter once and keeps it on its global object, where scripts cannot
// see it and whence it goes with the context: ports of several contexts share no cache slot, so
// messages that alternate between them compile nothing.
MessageEmitterNames& GetMessageEmitterNames(Isolate* isolate) {
  thread_local MessageEmitterNames names;
  if (names.isolate != isolate) {
    names.key.Set(isolate, v8::Private::ForApi(
                               isolate, script::StringToPropertyName(isolate, kMessageEmitterKey)));
    names.event_name.Set(isolate,
                         script::StringToPropertyName(isolate, ScriptMessagePort::kMessageEvent));
    names.isolate = isolate;
  }
  return names;
}

Local<v8::String> GetMessageEventName(Isolate* isolate) {
  return GetMessageEmitterNames(isolate).event_name.Get(isolate);
}

Local<v8::Function> GetMessageEmitter(Isolate* isolate, Local<v8::Context> context) {
  const Local<v8::Private> key = GetMessageEmitterNames(isolate).key.Get(isolate);
  const Local<Object> global = context->Global();
  Local<Value> cached;
  if (global->GetPrivate(context, key).ToLocal(&cached) && cached->IsFunction())
    return cached.As<v8::Function>();
  v8::ScriptCompiler::Source source(script::StringToScript(isolate, kMessageEmitterSource));
  Local<v8::String> parameters[] = {script::StringToPropertyName(isolate, "name"),
                                    script::StringToPropertyName(isolate, "data"),
                                    script::StringToPropertyName(isolate, "ports")};
  Local<v8::Function> function;
  if (!v8::ScriptCompiler::CompileFunction(context, &source, 3, parameters).ToLocal(&function))
    return {};
  // Should the global refuse the key, the next message compiles again.
  static_cast<void>(global->SetPrivate(context, key, function));
  return function;
}

// Events of a port may come from a posted task, where no context need be entered.
template <typename... Args>
void EmitOnWrapper(Isolate* isolate, Local<Object> wrapper, const char* name, const Args&... args) {
  Local<v8::Context> context;
  if (!wrapper->GetCreationContext().ToLocal(&context)) return;
  const v8::Context::Scope context_scope(context);
  static_cast<void>(EmitEvent(isolate, wrapper, name, args...));
}

}  // namespace

ScriptMessagePort* ScriptMessagePort::Create(Isolate* isolate, Local<Object>* wrapper) {
  auto* port = new ScriptMessagePort(isolate);
  if (!port->GetWrapper(isolate).ToLocal(wrapper)) {
    delete port;
    return nullptr;
  }
  return port;
}

Local<Value> ScriptMessagePort::CreatePortPair(Isolate* isolate) {
  if (tasks::CurrentThread::GetTaskPoster() == nullptr) {
    ErrorThrower(isolate).ThrowError(kNoTaskLoopMessage);
    return {};
  }
  Local<Object> first_wrapper;
  Local<Object> second_wrapper;
  ScriptMessagePort* first = Create(isolate, &first_wrapper);
  ScriptMessagePort* second = Create(isolate, &second_wrapper);
  if (first == nullptr || second == nullptr) return {};
  content::MessagePortDescriptorPair pair;
  first->Entangle(pair.TakePort0());
  second->Entangle(pair.TakePort1());
  return script::ScriptObjectBuilder(isolate)
      .Set("port1", first_wrapper)
      .Set("port2", second_wrapper)
      .Build();
}

std::vector<PortHandle> ScriptMessagePort::EntanglePorts(
    Isolate* isolate, std::vector<content::MessagePortChannel> channels) {
  if (channels.empty()) return {};
  std::vector<PortHandle> ports;
  ports.reserve(channels.size());
  for (const content::MessagePortChannel& channel : channels) {
    Local<Object> wrapper;
    ScriptMessagePort* port = Create(isolate, &wrapper);
    if (port == nullptr) continue;
    port->Entangle(channel);
    ports.push_back({wrapper, port});
  }
  return ports;
}

std::vector<content::MessagePortChannel> ScriptMessagePort::DisentanglePorts(
    Isolate* isolate, const std::vector<PortHandle>& entries, bool* threw) {
  if (entries.empty()) return {};
  std::unordered_set<const ScriptMessagePort*> seen;
  seen.max_load_factor(1.0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const ScriptMessagePort* port = entries[i].port;
    std::string_view reason;
    if (port == nullptr) {
      reason = kNoPortReason;
    } else if (!port->IsEntangled() || port->closed_) {
      reason = kNotEntangledReason;
    } else if (!seen.insert(port).second) {
      reason = kRepeatedReason;
    } else {
      continue;
    }
    ErrorThrower(isolate).ThrowError(TransferErrorText(i, reason));
    *threw = true;
    return {};
  }
  std::vector<content::MessagePortChannel> channels;
  channels.reserve(entries.size());
  for (const PortHandle& entry : entries) channels.push_back(entry.port->Disentangle());
  return channels;
}

ScriptMessagePort::~ScriptMessagePort() {
  if (IsEntangled()) static_cast<void>(Disentangle());
}

Local<v8::ObjectTemplate> ScriptMessagePort::BuildTemplate(Isolate* isolate,
                                                           Local<v8::ObjectTemplate> templ) {
  return script::ClassTemplateBuilder(isolate, templ)
      .SetMethod<&ScriptMessagePort::PostMessage>("postMessage")
      .SetMethod<&ScriptMessagePort::Start>("start")
      .SetMethod<&ScriptMessagePort::Close>("close")
      .Build();
}

void ScriptMessagePort::Entangle(content::MessagePortDescriptor descriptor) {
  descriptor_ = std::move(descriptor);
  const v8::HandleScope handle_scope(isolate_);
  std::shared_ptr<tasks::TaskPoster> poster = tasks::CurrentThread::GetTaskPoster();
  TASKS_CHECK(poster != nullptr);
  connector_ = std::make_unique<content::Connector>(
      descriptor_.TakeHandleToEntangle(), content::Connector::SendPolicy::kSingleThreadedSend,
      std::move(poster), kConnectorName);
  connector_->PauseIncomingMethodCallProcessing();
  connector_->set_incoming_receiver(this);
  connector_->set_connection_error_handler(
      tasks::BindRunOnce(&ScriptMessagePort::Close, weak_factory_.GetWeakPointer()));
  if (started_ && !closed_ && IsEntangled()) Pin();
}

void ScriptMessagePort::Entangle(const content::MessagePortChannel& channel) {
  Entangle(channel.ReleaseHandle());
}

content::MessagePortChannel ScriptMessagePort::Disentangle() {
  descriptor_.GiveDisentangledHandle(connector_->PassMessagePipe());
  connector_.reset();
  Unpin();
  return content::MessagePortChannel(std::move(descriptor_));
}

bool ScriptMessagePort::IsPeerOf(const ScriptMessagePort& other) const {
  return IsEntangled() && other.IsEntangled() &&
         connector_->handle().IsPeerOf(other.connector_->handle());
}

void ScriptMessagePort::Pin() {
  if (!pin_.IsEmpty()) return;
  const v8::HandleScope handle_scope(isolate_);
  Local<Object> wrapper;
  if (!GetWrapper(isolate_).ToLocal(&wrapper)) return;
  pin_.Reset(isolate_, wrapper);
  keep_alive_.Acquire(isolate_);
}

void ScriptMessagePort::Start() {
  if (closed_ || !IsEntangled() || started_) return;
  started_ = true;
  Pin();
  connector_->ResumeIncomingMethodCallProcessing();
}

void ScriptMessagePort::Close() {
  if (closed_) return;
  if (IsEntangled()) {
    // Dropping the channel closes this end, so the other port learns of the close; the port
    // then sits on a pipe whose other end is already gone.
    static_cast<void>(Disentangle().ReleaseHandle());
    content::MessagePortDescriptorPair pair;
    Entangle(pair.TakePort0());
  }
  closed_ = true;
  Unpin();
  const v8::HandleScope handle_scope(isolate_);
  Local<Object> wrapper;
  if (GetWrapper(isolate_).ToLocal(&wrapper)) EmitOnWrapper(isolate_, wrapper, kCloseEvent);
}

void ScriptMessagePort::PostMessage(script::CallArguments* args) {
  if (closed_ || !IsEntangled()) return;
  Isolate* isolate = args->isolate();
  content::TransferableMessage message;
  Local<Value> value;
  if (!args->GetNext(&value)) {
    args->ThrowTypeError(kMissingValueMessage);
    return;
  }
  if (!SerializeValue(isolate, value, &message)) return;
  std::vector<PortHandle> transfer;
  if (args->cursor() < args->Length()) {
    Local<Value> list;
    if (!args->GetNext(&list) || !ConvertScriptArrayToPortHandles(isolate, list, &transfer)) {
      args->ThrowError();
      return;
    }
  }
  for (size_t i = 0; i < transfer.size(); ++i) {
    if (transfer[i].port == this) {
      ErrorThrower(isolate).ThrowError(TransferText(i, kSelfSuffix));
      return;
    }
    // The other end would sit in its own queue, where nobody can ever read it.
    if (transfer[i].port != nullptr && IsPeerOf(*transfer[i].port)) {
      ErrorThrower(isolate).ThrowTypeError(TransferText(i, kPeerSuffix));
      return;
    }
  }
  bool threw = false;
  message.ports = DisentanglePorts(isolate, transfer, &threw);
  if (threw) return;
  content::PipeMessage pipe_message =
      content::TransferableMessage::ToPipeMessage(std::move(message));
  static_cast<void>(connector_->Accept(&pipe_message));
}

void ScriptMessagePort::AcceptBatch(Batch& batch) {
  // One handle scope for the batch spares every message the engine's growing and shrinking of
  // the scope's storage; each message still frees its own handles.
  const v8::HandleScope handle_scope(isolate_);
  Delivery delivery;
  Delivery* const outer = delivery_;
  delivery_ = &delivery;
  const tasks::WeakPointer<ScriptMessagePort> alive = weak_factory_.GetWeakPointer();
  batch.HandOver();
  if (alive) delivery_ = outer;
}

bool ScriptMessagePort::PrepareDelivery(Delivery* delivery) {
  Local<Object> wrapper;
  if (!GetWrapper(isolate_).ToLocal(&wrapper)) return false;
  Local<v8::Context> context = delivery_context_.Get(isolate_);
  if (context.IsEmpty() || delivered_wrapper_ != wrapper) {
    if (!wrapper->GetCreationContext().ToLocal(&context)) return false;
    delivered_wrapper_.Reset(isolate_, wrapper);
    delivered_wrapper_.SetWeak();
    delivery_context_.Reset(isolate_, context);
    delivery_context_.SetWeak();
    emitter_.Reset();
  }
  Local<v8::Function> emitter = emitter_.Get(isolate_);
  if (emitter.IsEmpty()) {
    emitter = GetMessageEmitter(isolate_, context);
    if (emitter.IsEmpty()) return false;
    emitter_.Reset(isolate_, emitter);
    emitter_.SetWeak();
  }
  delivery->wrapper = wrapper;
  delivery->emitter = emitter;
  delivery->context_scope.emplace(context);
  return true;
}

bool ScriptMessagePort::Accept(content::PipeMessage* pipe_message) {
  if (delivery_ == nullptr) {
    // Outside a connector's batch the message is a batch of its own.
    class OneMessage final : public Batch {
     public:
      OneMessage(ScriptMessagePort* port, content::PipeMessage* message)
          : port_(port), message_(message) {}
      void HandOver() override { accepted = port_->Accept(message_); }
      bool accepted = false;

     private:
      ScriptMessagePort* const port_;
      content::PipeMessage* const message_;
    } batch(this, pipe_message);
    AcceptBatch(batch);
    return batch.accepted;
  }
  content::TransferableMessage message;
  if (!content::TransferableMessage::FromPipeMessage(pipe_message, &message)) return false;
  Delivery* const delivery = delivery_;
  // Without a wrapper the message and the ports it carries are dropped.
  if (!delivery->context_scope && !PrepareDelivery(delivery)) return false;
  const v8::HandleScope handle_scope(isolate_);
  const std::vector<PortHandle> ports = EntanglePorts(isolate_, std::move(message.ports));
  const Local<Value> data = DeserializeValue(isolate_, message);
  Local<Value> arguments[] = {GetMessageEventName(isolate_), data, {}};
  int argument_count = 2;
  if (!ports.empty()) {
    arguments[2] = PortHandlesToScript(isolate_, ports);
    if (arguments[2].IsEmpty()) return false;
    argument_count = 3;
  }
  const MicrotasksScope microtasks(isolate_, MicrotasksScope::Checkpoint::kSkip);
  static_cast<void>(node::MakeCallback(isolate_, delivery->wrapper, delivery->emitter,
                                       argument_count, arguments, node::async_context{0, 0}));
  return true;
}

}  // namespace host
