// TempDirectory: see temp_path.h.
#pragma once

#include "platform/tasks/files/temp_path.h"
