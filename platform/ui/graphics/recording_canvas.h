// RecordingCanvas: a Canvas that paints nothing and keeps every call as a CanvasCommand, in
// order, so tests can compare what was painted and a recording can be replayed onto a
// CairoCanvas (ReplayCommands). Used on one thread at a time.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/canvas_command.h"

namespace ui {

class RecordingCanvas final : public Canvas {
 public:
  [[nodiscard]] const std::vector<CanvasCommand>& commands() const { return commands_; }
  // Hands the recording over and starts an empty one.
  [[nodiscard]] std::vector<CanvasCommand> TakeCommands() { return std::exchange(commands_, {}); }

  void Save() override { commands_.emplace_back(SaveCommand{}); }
  void Restore() override { commands_.emplace_back(RestoreCommand{}); }
  void Translate(int dx, int dy) override { commands_.emplace_back(TranslateCommand{dx, dy}); }
  void ClipRect(const Rect& rect) override { commands_.emplace_back(ClipRectCommand{rect}); }
  void DrawColor(Color color) override { commands_.emplace_back(DrawColorCommand{color}); }
  void FillRect(const Rect& rect, Color color) override {
    commands_.emplace_back(FillRectCommand{rect, color});
  }
  void DrawStringRect(std::u16string_view text, const FontList& font, Color color, const Rect& rect,
                      int flags) override {
    commands_.emplace_back(DrawStringRectCommand{std::u16string(text), font, color, rect, flags});
  }

 private:
  std::vector<CanvasCommand> commands_;
};

}  // namespace ui
