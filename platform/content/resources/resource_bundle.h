// ResourceBundle: the process's resources: one locale pack (the texts, in the application's
// language) and any number of data packs (documents, scripts and other bytes shared by every
// language). Packs are loaded on the main thread at start-up, before the threads that read
// them start, and kept until the process ends; the bundle owns them. A resource that no
// loaded pack has is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/resources/resource_pack.h"
#include "platform/tasks/files/file_path.h"

namespace content {

class ResourceBundle {
 public:
  // The locale whose pack every other locale falls back to.
  static constexpr char kFallbackLocale[] = "en-US";

  ResourceBundle() = default;
  ResourceBundle(const ResourceBundle&) = delete;
  ResourceBundle& operator=(const ResourceBundle&) = delete;

  // The process's bundle.
  [[nodiscard]] static ResourceBundle& Shared();

  // Replaces the locale pack with `<directory>/<locale>.pak`, else the pack of the locale's
  // language ("de" for "de-CH"), else the fallback locale's. Returns the locale loaded; empty,
  // with a log line and no locale pack, when none of them could be.
  std::string LoadLocalePack(const tasks::FilePath& directory, const std::string& locale);
  // Adds a data pack; false, with a log line, when it cannot be read or is refused.
  bool AddDataPack(const tasks::FilePath& path);
  // Drops every pack.
  void Clear();

  // A text of the locale pack; empty when it has none.
  [[nodiscard]] std::string GetLocalizedString(uint32_t identifier) const;
  // Bytes of the first data pack that has the resource; empty when none has.
  [[nodiscard]] std::string_view GetRawResource(uint32_t identifier) const;

 private:
  std::unique_ptr<ResourcePack> locale_pack_;
  std::vector<std::unique_ptr<ResourcePack>> data_packs_;
};

}  // namespace content
