#include "common/objects/image_object.h"

#include <optional>
#include <string>
#include <utility>

#include "common/archive/read_file_through_archives.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"
#include "platform/tasks/strings/ascii_case.h"
#include "platform/ui/images/image_decoder.h"

namespace host {

namespace {

constexpr std::string_view kIconExtension = ".ico";

ui::Image LoadImage(const tasks::FilePath& path) {
  const tasks::ScopedAllowBlocking allow_blocking;
  const std::optional<tasks::FilePath> absolute = tasks::MakeAbsolutePath(path);
  if (!absolute) return ui::Image();
  std::string bytes;
  if (tasks::EqualsIgnoringAsciiCase(absolute->Extension(), kIconExtension)) {
    if (!tasks::ReadFileToString(*absolute, &bytes)) return ui::Image();
    return ui::DecodeImage(bytes, ui::ImageFileKind::kIcon);
  }
  if (!ReadFileThroughArchives(*absolute, &bytes)) return ui::Image();
  return ui::DecodeImage(bytes, ui::ImageFileKind::kPicture);
}

}  // namespace

ImageObject::Handle ImageObject::Create(v8::Isolate* isolate, ui::Image image) {
  auto* object = new ImageObject(std::move(image));
  v8::Local<v8::Object> wrapper;
  if (!object->GetWrapper(isolate).ToLocal(&wrapper)) {
    delete object;
    return {};
  }
  return {wrapper, object};
}

ImageObject::Handle ImageObject::CreateFromPath(v8::Isolate* isolate, const tasks::FilePath& path) {
  return Create(isolate, LoadImage(path));
}

}  // namespace host
