// CounterRecord and CategoryCounters: the use counts of a cache, per kind of resource. Plain
// values; any thread.
#pragma once

#include <cstdint>

namespace host {

struct CounterRecord {
  int64_t count = 0;
  int64_t size = 0;
  int64_t live_size = 0;
};

struct CategoryCounters {
  CounterRecord images;
  CounterRecord scripts;
  CounterRecord css_style_sheets;
  CounterRecord xsl_style_sheets;
  CounterRecord fonts;
  CounterRecord other;
};

}  // namespace host
