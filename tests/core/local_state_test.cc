// The preferences file: defaults, a round trip, a damaged file that is left alone, and writes
// that follow no planted link and leave no temporary file.
#include "core/local_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tasks/bind.h"

namespace host {
namespace {

// GoogleTest builds a new fixture object for each test, so the constructor makes the directory and
// the destructor removes it with its contents. The process id in the name keeps test processes
// that run side by side apart.
class LocalStateTest : public ::testing::Test {
 protected:
  LocalStateTest()
      : directory_(std::filesystem::temp_directory_path() /
                   ("local-state-test-" + std::to_string(::getpid()))),
        file_(directory_ / "preferences") {
    std::filesystem::create_directories(directory_);
  }
  ~LocalStateTest() override { std::filesystem::remove_all(directory_); }

  void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
  std::string ReadFile() const { return ReadFile(file_); }
  // A file that is missing or empty gives an empty string, so a test that needs to tell the two
  // apart must look at the directory instead.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  }
  // The names are sorted because a directory iterator gives them in no set order, and the tests
  // compare them with fixed lists.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string StringOf(const LocalState& state, const char* name) {
    const tasks::Value* value = state.Get(name);
    return value != nullptr && value->GetIfString() != nullptr ? *value->GetIfString() : "<none>";
  }

  // Must stay above file_: members are initialised in the order of declaration, and file_ is built
  // from directory_.
  const std::filesystem::path directory_;
  const std::filesystem::path file_;
};

TEST_F(LocalStateTest, ValuesSurviveACommitAndOverrideDefaults) {
  {
    // This state ends with the block, so what the second one reads below can only have come from
    // the file.
    LocalState state(file_);
    state.RegisterDefault("locale", tasks::Value("en-US"));
    state.Load();
    EXPECT_EQ(StringOf(state, "locale"), "en-US");
    EXPECT_EQ(state.Get("unknown"), nullptr);
    state.Set("locale", tasks::Value("de-DE"));
    bool replied = false;
    // The reply is checked right after the call with no run loop in between, so it has to run
    // before CommitPendingWrite returns.
    EXPECT_TRUE(state.CommitPendingWrite(
        tasks::BindRunOnce([](bool* replied) { *replied = true; }, &replied), nullptr));
    EXPECT_TRUE(replied);
  }
  LocalState reloaded(file_);
  reloaded.RegisterDefault("locale", tasks::Value("en-US"));
  reloaded.Load();
  EXPECT_EQ(StringOf(reloaded, "locale"), "de-DE");
}

TEST_F(LocalStateTest, DamagedFileGivesDefaultsAndIsKeptUntilTheNextWrite) {
  // A text that breaks off, well-formed JSON whose top level is a list, and bytes that are not
  // UTF-8.
  for (const char* damaged : {"{\"locale\": ", "[1, 2]", "\xff\xfe"}) {
    WriteFile(damaged);
    LocalState state(file_);
    state.RegisterDefault("locale", tasks::Value("en-US"));
    state.Load();
    EXPECT_EQ(StringOf(state, "locale"), "en-US") << damaged;
    // Loading and registering a default are not changes, so this commit succeeds and leaves the
    // damaged bytes as they were. Only the Set below gives it something to write.
    EXPECT_TRUE(state.CommitPendingWrite(nullptr, nullptr));
    EXPECT_EQ(ReadFile(), damaged);
    state.Set("locale", tasks::Value("fr-FR"));
    EXPECT_TRUE(state.CommitPendingWrite(nullptr, nullptr));
    EXPECT_NE(ReadFile().find("fr-FR"), std::string::npos);
  }
}

TEST_F(LocalStateTest, FailedWriteKeepsTheChangePending) {
  // A directory where the file should be makes every write fail.
  std::filesystem::create_directories(file_);
  LocalState state(file_);
  state.Load();
  state.Set("locale", tasks::Value("de-DE"));
  EXPECT_FALSE(state.CommitPendingWrite(nullptr, nullptr));
  // The directory standing in the file's place is the one entry, so the failed write left no
  // temporary file beside it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"preferences"});
  std::filesystem::remove_all(file_);
  // There is no second Set, so de-DE can reach the file only if the failed commit kept the change
  // pending.
  EXPECT_TRUE(state.CommitPendingWrite(nullptr, nullptr));
  EXPECT_NE(ReadFile().find("de-DE"), std::string::npos);
}

TEST_F(LocalStateTest, WriteFollowsNoPlantedLinkAndLeavesNoTemporary) {
  const std::filesystem::path victim = directory_ / "victim";
  for (const char* planted : {"preferences.new", "preferences"}) {
    SCOPED_TRACE(planted);
    // Clears the regular file that the first round wrote. Without this, create_symlink would throw
    // in the second round, where the link takes the name "preferences" itself.
    std::filesystem::remove(file_);
    std::ofstream(victim) << "untouched";
    std::filesystem::create_symlink(victim, directory_ / planted);
    LocalState state(file_);
    state.Load();
    state.Set("locale", tasks::Value("de-DE"));
    EXPECT_TRUE(state.CommitPendingWrite(nullptr, nullptr));
    EXPECT_EQ(ReadFile(victim), "untouched");
    // is_symlink looks at the name and not at the link's target, so this shows that the link was
    // replaced by a real file and not written through.
    EXPECT_FALSE(std::filesystem::is_symlink(file_));
    EXPECT_NE(ReadFile().find("de-DE"), std::string::npos);
    // The planted link may still be there, which is allowed. Removing it deletes the link and not
    // its target, and does nothing when the name is gone, so the list below shows leftovers of
    // other names.
    std::filesystem::remove(directory_ / "preferences.new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"preferences", "victim"}));
  }
}

}  // namespace
}  // namespace host
