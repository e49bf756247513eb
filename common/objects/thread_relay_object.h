// ThreadRelayObject: the script class of cross-thread relays, as far as the shared converters
// need it: each native relay has at most one object, found from the relay and made with its
// wrapper when first asked for. The wrapper owns the object and the object shares the relay.
// Isolate's thread only.
#pragma once

#include <v8.h>

#include <memory>

#include "binding/wrappable_base.h"

namespace host {

class ThreadRelayObject final : public WrappableBase {
 public:
  static constexpr WrappableClass kWrappableClass{"ThreadRelay", nullptr};

  // The native side of a relay; its owners share it.
  struct Relay {
    ThreadRelayObject* object = nullptr;  // the relay's script object, while it lives
  };

  ~ThreadRelayObject() override;

  // The wrapper of the relay's object, made with the object when missing; empty when none can
  // be made.
  [[nodiscard]] static v8::Local<v8::Object> GetOrCreateWrapper(v8::Isolate* isolate,
                                                                std::shared_ptr<Relay> relay);

  [[nodiscard]] const std::shared_ptr<Relay>& relay() const { return relay_; }
  [[nodiscard]] const WrappableClass* GetWrappableClass() const override {
    return &kWrappableClass;
  }

 private:
  explicit ThreadRelayObject(std::shared_ptr<Relay> relay);

  const std::shared_ptr<Relay> relay_;
};

}  // namespace host
