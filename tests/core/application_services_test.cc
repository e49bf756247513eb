// The services object before its stages run: the process-wide accessors, an exit code that
// cannot be set yet, and the texts it gives the content engine.
#include "core/application_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/localized_text.h"
#include "platform/tasks/bind.h"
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

  // The content engine's own labels: two texts, and nothing for any other message.
  services.PrepareMainLoop();
  EXPECT_EQ(content::GetLocalizedText(0), u"Loading");
  EXPECT_EQ(content::GetLocalizedText(1), u"Not responding");
  EXPECT_EQ(content::GetLocalizedText(2), u"");
  EXPECT_EQ(content::GetLocalizedText(-1), u"");
}

}  // namespace
}  // namespace host
