// TempFile: see temp_path.h.
#pragma once

#include "platform/tasks/temp_path.h"
