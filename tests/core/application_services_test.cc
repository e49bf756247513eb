// The services object before its stages run: the process-wide accessors, an exit code that
// cannot be set yet, and the texts it gives the content engine.
#include "core/application_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/locale_resources.h"
#include "core/resource_identifiers.h"
#include "platform/content/resources/localized_text.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/content/resources/resource_pack_writer.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/ui/graphics/font_list.h"
#include "platform/ui/graphics/text_scale_factor.h"
#include "platform/ui/graphics/ui_locale.h"
#include "views/views_delegate.h"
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

TEST(ApplicationServicesTest, ToolkitStageGivesTheLocalesFontAndTheViewsDelegate) {
  {
    ApplicationServices services(tasks::BindRepeatable(
        [](RuntimeIntegration::Kind kind) { return CreateRuntimeIntegration(kind, {}); }));
    EXPECT_EQ(ViewsDelegate::GetInstance(), nullptr);
    services.InitializeToolkit();
    EXPECT_NE(ViewsDelegate::GetInstance(), nullptr);

    // The locale pack may name its own font and scale it; the display's text scale comes on
    // top. Texts that are no positive number leave the scale alone.
    struct Case {
      std::map<uint32_t, std::string> texts;
      double text_scale;
      std::string families;
      int size;
    };
    const Case cases[] = {
        {{}, 1.0, "DejaVu Sans", 13},
        {{{kUserInterfaceFontFamiliesResource, "DejaVu Serif, DejaVu Sans"},
          {kUserInterfaceFontScaleResource, "150"}},
         1.0,
         "DejaVu Serif, DejaVu Sans",
         20},
        {{{kDefaultFontSizeResource, "15"}, {kUserInterfaceFontScaleResource, "200"}},
         1.5,
         "DejaVu Sans",
         45},
        {{{kUserInterfaceFontScaleResource, "-50"}}, 2.0, "DejaVu Sans", 26},
        {{{kUserInterfaceFontScaleResource, "big"}, {kUserInterfaceFontFamiliesResource, ""}},
         1.0,
         "DejaVu Sans",
         13},
    };
    tasks::TempDirectory packs;
    ASSERT_TRUE(packs.Create());
    ASSERT_TRUE(tasks::CreateDirectories(packs.path().Append("locales")));
    for (const Case& test : cases) {
      ASSERT_TRUE(tasks::WriteFile(packs.path().Append("locales/en-US.pak"),
                                   content::EncodeResourcePack(test.texts)));
      ASSERT_EQ(LoadLocaleResources("en-US", packs.path()), "en-US");
      ui::SetTextScaleFactor(test.text_scale);
      const ui::FontList font;
      EXPECT_EQ(font.families(), test.families) << test.size;
      EXPECT_EQ(font.size(), test.size) << test.families;
    }
    ui::SetTextScaleFactor(1.0);
    content::ResourceBundle::Shared().Clear();

    // The user interface takes the locale that the resources were loaded for.
    ::setenv("LC_ALL", "he_IL.UTF-8", 1);
    EXPECT_EQ(services.PrepareThreads(), 0);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(ui::GetUserInterfaceLocale(), "he-IL");
    EXPECT_TRUE(ui::IsUserInterfaceRightToLeft());
    ui::SetUserInterfaceLocale("en-US");
    content::ResourceBundle::Shared().Clear();
    ui::FontList::SetDefaultSizeGetter({});
    ui::FontList::SetDefaultAdjuster({});
  }
  EXPECT_EQ(ViewsDelegate::GetInstance(), nullptr);
}

}  // namespace
}  // namespace host
