// The process's list of published annotation records, which the crash handler copies into a
// report. Records are linked on first publication and never unlinked; the owner of a record
// calls SetAnnotationSize and ClearAnnotation from one thread at a time. Walking the list is
// lock-free and safe inside a signal handler.
#pragma once

#include <cstdint>

#include "platform/crash/annotation_record.h"

namespace crash {

// Publishes `size` value bytes of the record, linking it into the list on first use.
void SetAnnotationSize(AnnotationRecord* record, uint32_t size);
// Marks the record as not set; it stays linked.
void ClearAnnotation(AnnotationRecord* record);

// The newest linked record, then NextAnnotation of each until null.
[[nodiscard]] const AnnotationRecord* FirstAnnotation();
[[nodiscard]] const AnnotationRecord* NextAnnotation(const AnnotationRecord* record);

}  // namespace crash
