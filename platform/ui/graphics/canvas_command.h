// The calls of a Canvas as values: one struct per operation holding its arguments, and
// CanvasCommand, the variant of them all. Two command lists are equal when they hold the same
// calls with the same arguments in the same order. Plain values; any thread.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/ui/graphics/canvas.h"

namespace ui {

struct SaveCommand {
  friend bool operator==(const SaveCommand&, const SaveCommand&) = default;
};

struct RestoreCommand {
  friend bool operator==(const RestoreCommand&, const RestoreCommand&) = default;
};

struct TranslateCommand {
  int dx = 0;
  int dy = 0;
  friend bool operator==(const TranslateCommand&, const TranslateCommand&) = default;
};

struct ClipRectCommand {
  Rect rect;
  friend bool operator==(const ClipRectCommand&, const ClipRectCommand&) = default;
};

struct DrawColorCommand {
  Color color = 0;
  friend bool operator==(const DrawColorCommand&, const DrawColorCommand&) = default;
};

struct FillRectCommand {
  Rect rect;
  Color color = 0;
  friend bool operator==(const FillRectCommand&, const FillRectCommand&) = default;
};

struct DrawStringRectCommand {
  std::u16string text;
  FontList font;
  Color color = 0;
  Rect rect;
  int flags = 0;
  friend bool operator==(const DrawStringRectCommand&, const DrawStringRectCommand&) = default;
};

using CanvasCommand = std::variant<SaveCommand, RestoreCommand, TranslateCommand, ClipRectCommand,
                                   DrawColorCommand, FillRectCommand, DrawStringRectCommand>;

// Makes the calls of `commands`, in order, on `canvas`.
void ReplayCommands(const std::vector<CanvasCommand>& commands, Canvas& canvas);

}  // namespace ui
