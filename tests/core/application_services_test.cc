// The services object before its stages run: the process-wide accessors, an exit code that
// cannot be set yet, and the texts it gives the content engine.
#include "core/application_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/locale_resources.h"
#include "core/resource_identifiers.h"
#include "platform/content/localized_text.h"
#include "platform/content/resource_bundle.h"
#include "platform/content/resource_pack_writer.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/file_system.h"
#include "platform/tasks/temp_directory.h"
#include "platform/ui/font_list.h"
#include "win/runtime_integration_linux.h"

namespace host {
namespace {

TEST(ApplicationServicesTest, ExitCodeIsAbsentUntilTheMainLoopRuns) {
  std::vector<RuntimeIntegration::Kind> kinds;
  ApplicationServices services(tasks::BindRepeatable(
      [](std::vector<RuntimeIntegration::Kind>* kinds,
         RuntimeIntegration::Kind kind) -> std::unique_ptr<RuntimeIntegration> {
        kinds->push_back(kind);
        return CreateRuntimeIntegration(kind, {});
      },
      &kinds));
  EXPECT_EQ(kinds, std::vector<RuntimeIntegration::Kind>{RuntimeIntegration::Kind::kMainProcess});
  EXPECT_EQ(GetApplicationServices(), &services);
  EXPECT_EQ(GetApplication(), services.application());
  EXPECT_EQ(services.script_environment(), nullptr);

  EXPECT_EQ(services.GetExitCode(), 0);
  EXPECT_FALSE(services.SetExitCode(5));
  EXPECT_EQ(services.GetExitCode(), 0);
  EXPECT_FALSE(services.application()->is_ready());

  // The content engine's own labels: two texts of the locale pack loaded, and nothing for any
  // other message.
  services.PrepareMainLoop();
  ASSERT_EQ(LoadLocaleResources("fr-CA", tasks::FilePath(APPHOST_RESOURCES_DIR)), "fr");
  EXPECT_EQ(content::GetLocalizedText(0), u"Chargement");
  EXPECT_EQ(content::GetLocalizedText(1), u"Ne r\u00e9pond pas");
  ASSERT_EQ(LoadLocaleResources("en-US", tasks::FilePath(APPHOST_RESOURCES_DIR)), "en-US");
  EXPECT_EQ(content::GetLocalizedText(0), u"Loading");
  EXPECT_EQ(content::GetLocalizedText(1), u"Not responding");
  EXPECT_EQ(content::GetLocalizedText(2), u"");
  // The toolkit's default font size is the number of the locale's text; without a number the
  // toolkit keeps its own.
  services.InitializeToolkit();
  EXPECT_EQ(ui::FontList().size(), ui::FontList::kDefaultSize);
  tasks::TempDirectory packs;
  ASSERT_TRUE(packs.Create());
  ASSERT_TRUE(tasks::CreateDirectories(packs.path().Append("locales")));
  for (const auto& [text, size] : {std::pair{"15", 15}, {"large", ui::FontList::kDefaultSize}}) {
    ASSERT_TRUE(tasks::WriteFile(packs.path().Append("locales/en-US.pak"),
                                 content::EncodeResourcePack({{kDefaultFontSizeResource, text}})));
    ASSERT_EQ(LoadLocaleResources("en-US", packs.path()), "en-US");
    EXPECT_EQ(ui::FontList().size(), size) << text;
  }
  ui::FontList::SetDefaultSizeGetter({});
  content::ResourceBundle::Shared().Clear();
  EXPECT_EQ(content::GetLocalizedText(-1), u"");
}

}  // namespace
}  // namespace host
