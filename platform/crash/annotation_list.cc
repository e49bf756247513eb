/*
 * Keeps a lock-free stack of records, pushed at the head and never popped, so a walk needs no
 * lock.
 */
#include "platform/crash/annotation_list.h"

namespace crash {
namespace {

// Ends the list, so that a null link always means "not linked yet".
AnnotationRecord g_end;
std::atomic<AnnotationRecord*> g_head{&g_end};

}  // namespace

void SetAnnotationSize(AnnotationRecord* record, uint32_t size) {
  record->size.store(size, std::memory_order_release);
  // A linked record must not be pushed again: that would make the list a cycle.
  if (record->link.load(std::memory_order_acquire) != nullptr) return;
  AnnotationRecord* head = g_head.load(std::memory_order_acquire);
  // A failed exchange reloads `head`, so each try stores the link anew, before the record becomes
  // reachable.
  do {
    record->link.store(head, std::memory_order_release);
  } while (!g_head.compare_exchange_weak(head, record, std::memory_order_acq_rel));
}

void ClearAnnotation(AnnotationRecord* record) { record->size.store(0, std::memory_order_release); }

const AnnotationRecord* FirstAnnotation() { return NextAnnotation(nullptr); }

const AnnotationRecord* NextAnnotation(const AnnotationRecord* record) {
  const AnnotationRecord* const next = record == nullptr
                                           ? g_head.load(std::memory_order_acquire)
                                           : record->link.load(std::memory_order_acquire);
  return next == &g_end ? nullptr : next;
}

}  // namespace crash
