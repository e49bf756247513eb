// What the command line sets up at start-up: feature flags, trials, proxies and the locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/feature_list.h"
#include "core/locale_resources.h"
#include "core/proxy_config.h"
#include "core/resource_identifiers.h"
#include "core/trial_registry.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

TEST(FeatureListTest, SwitchesAndTheAlwaysDisabledFeatures) {
  const tasks::CommandLine command_line(std::vector<std::string>{
      "apphost", "--enable-features=Alpha, Beta,SpeculativePageWarmUp", "--disable-features=Beta"});
  InitializeFeatureList(command_line);
  const FeatureList& list = FeatureList::Instance();
  EXPECT_TRUE(list.IsEnabled("Alpha", FeatureDefault::kDisabled));
  // Disabled wins over enabled, also for the features the host always disables.
  EXPECT_FALSE(list.IsEnabled("Beta", FeatureDefault::kEnabled));
  for (const char* feature : kAlwaysDisabledFeatures) {
    EXPECT_FALSE(list.IsEnabled(feature, FeatureDefault::kEnabled));
  }
  EXPECT_TRUE(list.IsEnabled("Gamma", FeatureDefault::kEnabled));
  EXPECT_EQ(list.disabled().size(), 4u);

  InitializeFeatureList(tasks::CommandLine(std::vector<std::string>{"apphost"}));
  EXPECT_FALSE(list.IsEnabled("Alpha", FeatureDefault::kDisabled));
  EXPECT_EQ(list.disabled().size(), 3u);
}

TEST(TrialRegistryTest, PairsAreTakenAllOrNothing) {
  TrialRegistry registry;
  // Names and groups alternate, so this text holds two pairs: Cache with Large, and Prefetch with
  // Off.
  EXPECT_TRUE(registry.FillFromText("Cache/Large/Prefetch/Off/"));
  EXPECT_EQ(registry.GroupOf("Cache"), "Large");
  EXPECT_EQ(registry.GroupOf("Prefetch"), "Off");
  // Empty text is accepted as no pairs and does not clear the registry, as the lookups below show.
  EXPECT_TRUE(registry.FillFromText(""));
  // A name without a group, an empty group in front of a complete pair, and an empty name.
  for (const char* bad : {"Cache", "Cache//Prefetch/On", "/Large"}) {
    EXPECT_FALSE(registry.FillFromText(bad)) << bad;
  }
  EXPECT_EQ(registry.GroupOf("Cache"), "Large");
  EXPECT_EQ(registry.GroupOf("Missing"), std::nullopt);
}

TEST(ProxyConfigTest, FirstPresentSwitchWins) {
  struct Case {
    std::vector<std::string> argv;
    ProxyConfig::Mode mode;
    std::string detail;
  };
  // In the rows with two rival switches the winner is written last, so precedence follows a fixed
  // order of the switches and not their place in argv: no proxy before a fixed proxy,
  // auto-detection before a script, and a script before a fixed proxy. The bypass list goes with
  // the fixed proxy.
  const Case cases[] = {
      {{"apphost"}, ProxyConfig::Mode::kSystem, ""},
      {{"apphost", "--proxy=h:1", "--no-proxy"}, ProxyConfig::Mode::kDirect, ""},
      {{"apphost", "--proxy-script=http://p/x.pac", "--proxy-auto-detect"},
       ProxyConfig::Mode::kAutoDetect,
       ""},
      {{"apphost", "--proxy=h:1", "--proxy-script=http://p/x.pac"},
       ProxyConfig::Mode::kScript,
       "http://p/x.pac"},
      {{"apphost", "--proxy=h:1", "--proxy-bypass=localhost"},
       ProxyConfig::Mode::kFixedServers,
       "h:1|localhost"},
  };
  for (const Case& c : cases) {
    const ProxyConfig config = ProxyConfig::FromCommandLine(tasks::CommandLine(c.argv));
    EXPECT_EQ(config.mode, c.mode) << c.argv.back();
    // Joins the fields that matter for the mode into one text, such as "h:1|localhost" for fixed
    // servers. The other modes compare as empty.
    const std::string detail = config.mode == ProxyConfig::Mode::kScript ? config.script_url
                               : config.mode == ProxyConfig::Mode::kFixedServers
                                   ? config.rules + "|" + config.bypass_list
                                   : "";
    EXPECT_EQ(detail, c.detail) << c.argv.back();
  }
}

// The locale asked for, else the environment's, else en-US; then the pack of that locale, of
// its language, or of en-US, whichever is found first in the build's locales folder.
TEST(LocaleResourcesTest, RequestedThenEnvironmentThenDefault) {
  const tasks::FilePath packs(APPHOST_RESOURCES_DIR);
  ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
  // There is no pack for de-DE itself, so the pack of its language is used, and the result names
  // the pack that was loaded.
  EXPECT_EQ(LoadLocaleResources("de-DE", packs), "de");
  // An empty request falls to the environment, where pt_BR.UTF-8 becomes pt-BR: the encoding is
  // dropped and the underscore turns into a hyphen.
  EXPECT_EQ(LoadLocaleResources("", packs), "pt-BR");
  // The environment still says pt_BR, but it is not asked when a usable locale was requested.
  // Neither pt-PT nor pt has a pack, so en-US is loaded.
  EXPECT_EQ(LoadLocaleResources("pt-PT", packs), "en-US");
  ::setenv("LC_ALL", "C", 1);
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  // The request is not a locale name, LC_ALL is "C" and the other two variables are unset, so the
  // result does not depend on the machine's own settings.
  EXPECT_EQ(LoadLocaleResources("bad locale!", packs), "en-US");
  ::unsetenv("LC_ALL");
  // The bundle is shared by the process and now holds what the last load above put there, which is
  // en-US.
  EXPECT_EQ(content::ResourceBundle::Shared().GetLocalizedString(kDefaultFontSizeResource), "13");
  EXPECT_FALSE(
      content::ResourceBundle::Shared().GetRawResource(kAccessibilityPageDocumentResource).empty());
}

// Without packs the locale asked for is kept and every resource is empty.
TEST(LocaleResourcesTest, NoPacksLeaveTheRequestedLocaleAndNoResources) {
  tasks::TempDirectory empty;
  ASSERT_TRUE(empty.Create());
  EXPECT_EQ(LoadLocaleResources("de-DE", empty.path()), "de-DE");
  // When both tests run in one process the earlier one has filled the shared bundle, so an empty
  // text also shows that a load drops the old resources.
  EXPECT_EQ(content::ResourceBundle::Shared().GetLocalizedString(kLoadingLabelResource), "");
  EXPECT_TRUE(
      content::ResourceBundle::Shared().GetRawResource(kAccessibilityPageDocumentResource).empty());
}

}  // namespace
}  // namespace host
