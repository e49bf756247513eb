// WrapperTypeInfo: the static record of one script-wrappable class. Only its address matters:
// it identifies the class when the class's wrapper or template is made and when a script
// value is unwrapped. One constant per class, never copied; any thread may read it.
#pragma once

namespace script {

struct WrapperTypeInfo {
  const char* type_name;
};

}  // namespace script
