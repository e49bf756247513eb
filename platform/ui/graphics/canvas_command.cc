#include "platform/ui/graphics/canvas_command.h"

namespace ui {

namespace {

struct Replayer {
  Canvas& canvas;

  void operator()(const SaveCommand&) const { canvas.Save(); }
  void operator()(const RestoreCommand&) const { canvas.Restore(); }
  void operator()(const TranslateCommand& command) const {
    canvas.Translate(command.dx, command.dy);
  }
  void operator()(const ClipRectCommand& command) const { canvas.ClipRect(command.rect); }
  void operator()(const DrawColorCommand& command) const { canvas.DrawColor(command.color); }
  void operator()(const FillRectCommand& command) const {
    canvas.FillRect(command.rect, command.color);
  }
  void operator()(const DrawStringRectCommand& command) const {
    canvas.DrawStringRect(command.text, command.font, command.color, command.rect, command.flags);
  }
};

}  // namespace

void ReplayCommands(const std::vector<CanvasCommand>& commands, Canvas& canvas) {
  const Replayer replayer{canvas};
  for (const CanvasCommand& command : commands) std::visit(replayer, command);
}

}  // namespace ui
