#include "platform/content/resources/resource_bundle.h"

#include <algorithm>

#include "platform/tasks/files/file_system.h"
#include "platform/tasks/logging/log_message.h"

namespace content {

ResourceBundle& ResourceBundle::Shared() {
  static auto* const bundle = new ResourceBundle();
  return *bundle;
}

std::string ResourceBundle::LoadLocalePack(const tasks::FilePath& directory,
                                           const std::string& locale) {
  std::vector<std::string> candidates;
  // Tags are plain letters, digits and dashes, so no candidate can name a path elsewhere.
  if (!locale.empty() && locale.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs"
                                                  "tuvwxyz0123456789-") == std::string::npos) {
    candidates.push_back(locale);
    if (const size_t dash = locale.find('-'); dash != std::string::npos && dash > 0) {
      candidates.push_back(locale.substr(0, dash));
    }
  }
  // The fallback may be the locale itself: a pack is tried, and refused in the log, once.
  if (std::find(candidates.begin(), candidates.end(), kFallbackLocale) == candidates.end()) {
    candidates.emplace_back(kFallbackLocale);
  }
  locale_pack_.reset();
  bool refused = false;
  for (const std::string& candidate : candidates) {
    const tasks::FilePath path = directory.Append(candidate + ".pak");
    if (!tasks::PathExists(path)) continue;
    locale_pack_ = ResourcePack::Load(path);
    if (locale_pack_) return candidate;
    refused = true;
  }
  // A refused pack was logged with its file and why; saying it is missing would mislead.
  if (!refused) {
    TASKS_LOG(kError) << "no locale pack for " << locale << " in " << directory.value();
  }
  return std::string();
}

bool ResourceBundle::AddDataPack(const tasks::FilePath& path) {
  std::unique_ptr<ResourcePack> pack = ResourcePack::Load(path);
  if (!pack) return false;
  data_packs_.push_back(std::move(pack));
  return true;
}

void ResourceBundle::Clear() {
  locale_pack_.reset();
  data_packs_.clear();
}

std::string ResourceBundle::GetLocalizedString(uint32_t identifier) const {
  if (!locale_pack_) return std::string();
  return std::string(locale_pack_->Get(identifier).value_or(std::string_view()));
}

std::string_view ResourceBundle::GetRawResource(uint32_t identifier) const {
  for (const std::unique_ptr<ResourcePack>& pack : data_packs_) {
    if (const std::optional<std::string_view> bytes = pack->Get(identifier)) return *bytes;
  }
  return std::string_view();
}

}  // namespace content
