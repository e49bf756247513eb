// The preferences file: defaults, a round trip, a damaged file that is left alone, and writes
// that run on the background runner, follow no planted link and leave no temporary file.
#include "core/local_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/lazy_task_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/thread_names.h"

namespace host {
namespace {

using testing::ThreadsNamed;

// Each test gets one directory, one message loop for replies and one writer shared by all the
// states it makes. directory_ is declared before file_ because file_ is built from it.
class LocalStateTest : public ::testing::Test {
 protected:
  LocalStateTest()
      : directory_(std::filesystem::temp_directory_path() /
                   ("local-state-test-" + std::to_string(::getpid()))),
        file_(directory_ / "preferences") {
    std::filesystem::create_directories(directory_);
  }
  ~LocalStateTest() override {
    // Stopping waits for a queued write, so nothing can land in the directory while it is being
    // removed.
    writer_->Stop();
    std::filesystem::remove_all(directory_);
  }

  // Every call gives a fresh state on the same file and writer, so a second one plays the
  // application's next start.
  LocalState MakeState() { return LocalState(tasks::FilePath(file_.string()), writer_); }
  // Commits and waits for the reply.
  static void Commit(LocalState& state) {
    tasks::RunLoop run_loop;
    // The reply is what ends the loop, so it must come even when nothing was pending or the write
    // failed; otherwise Run would not return.
    state.CommitPendingWrite(tasks::RunOnceClosure(run_loop.QuitClosure()), nullptr);
    run_loop.Run();
  }

  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the caller goes on.
  void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
  std::string ReadFile() const { return ReadFile(file_); }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    // A missing file gives an empty string, so a test that searches the text fails with a message
    // instead of throwing.
    text << std::ifstream(path).rdbuf();
    return text.str();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string StringOf(const LocalState& state, const char* name) {
    const tasks::Value* value = state.Get(name);
    // A missing value and one that is not a string both give the marker, so neither is
    // dereferenced.
    return value != nullptr && value->GetIfString() != nullptr ? *value->GetIfString() : "<none>";
  }

  const std::filesystem::path directory_;
  const std::filesystem::path file_;
  tasks::MessageLoop loop_;
  // ThreadsNamed looks for this thread name, so the two strings have to agree.
  const std::shared_ptr<tasks::LazyTaskThread> writer_ =
      std::make_shared<tasks::LazyTaskThread>("test writer");
};

TEST_F(LocalStateTest, ValuesSurviveACommitAndOverrideDefaults) {
  {
    LocalState state = MakeState();
    state.RegisterDefault("locale", tasks::Value("en-US"));
    state.Load();
    EXPECT_EQ(StringOf(state, "locale"), "en-US");
    EXPECT_EQ(state.Get("unknown"), nullptr);
    state.Set("locale", tasks::Value("de-DE"));
    // The write and `done` run on the writer, the reply here afterwards.
    std::vector<std::string> seen;
    tasks::RunLoop run_loop;
    // The list is filled from two threads without a lock. That works because the writer adds its
    // entry before the reply is sent, and this thread reads the list only after the loop has
    // ended.
    state.CommitPendingWrite(
        tasks::BindRunOnce(
            [](std::vector<std::string>* seen, const std::filesystem::path* file,
               tasks::RepeatableClosure quit) {
              // Reads the file at the moment of the reply, which proves that the text was on disk
              // by then.
              seen->push_back("reply " + ReadFile(*file));
              quit.Run();
            },
            &seen, &file_, run_loop.QuitClosure()),
        tasks::BindRunOnce(
            [](std::vector<std::string>* seen, tasks::LazyTaskThread* writer) {
              seen->push_back(writer->RunsTasksInCurrentSequence() ? "done on the writer"
                                                                   : "done elsewhere");
            },
            &seen, writer_.get()));
    // Changed after the commit: the next write's.
    state.Set("later", tasks::Value("x"));
    run_loop.Run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "done on the writer");
    EXPECT_NE(seen[1].find("de-DE"), std::string::npos) << seen[1];
    // The value was set while the commit was still open, so the commit must have taken its content
    // when it was called, not when the writer got to it.
    EXPECT_EQ(seen[1].find("later"), std::string::npos) << seen[1];
  }
  LocalState reloaded = MakeState();
  reloaded.RegisterDefault("locale", tasks::Value("en-US"));
  reloaded.Load();
  EXPECT_EQ(StringOf(reloaded, "locale"), "de-DE");
  // Destroying the first state writes nothing by itself, so the uncommitted value is lost.
  EXPECT_EQ(reloaded.Get("later"), nullptr);
}

// An application that never changes a setting never has the writer thread.
TEST_F(LocalStateTest, WriterStartsOnlyForAWrite) {
  LocalState state = MakeState();
  state.Load();
  // Nothing has changed since loading, so this commit has nothing to hand to the writer.
  state.CommitPendingWrite(nullptr, nullptr);
  EXPECT_EQ(ThreadsNamed("test writer"), 0);
  state.Set("locale", tasks::Value("de-DE"));
  state.CommitPendingWrite(nullptr, nullptr);
  EXPECT_EQ(ThreadsNamed("test writer"), 1);
  // Stopping waits for the write.
  writer_->Stop();
  EXPECT_NE(ReadFile().find("de-DE"), std::string::npos);
}

TEST_F(LocalStateTest, DamagedFileGivesDefaultsAndIsKeptUntilTheNextWrite) {
  // An object cut off in the middle, valid JSON that is a list and not a dictionary, and two bytes
  // that are no JSON at all.
  for (const char* damaged : {"{\"locale\": ", "[1, 2]", "\xff\xfe"}) {
    WriteFile(damaged);
    LocalState state = MakeState();
    state.RegisterDefault("locale", tasks::Value("en-US"));
    state.Load();
    EXPECT_EQ(StringOf(state, "locale"), "en-US") << damaged;
    // Falling back to defaults must not count as a change, or this commit would overwrite the
    // damaged file.
    Commit(state);
    EXPECT_EQ(ReadFile(), damaged);
    state.Set("locale", tasks::Value("fr-FR"));
    Commit(state);
    EXPECT_NE(ReadFile().find("fr-FR"), std::string::npos);
  }
}

TEST_F(LocalStateTest, FailedWriteKeepsTheChangePending) {
  // A directory where the file should be makes every write fail.
  std::filesystem::create_directories(file_);
  LocalState state = MakeState();
  state.Load();
  state.Set("locale", tasks::Value("de-DE"));
  Commit(state);
  // The single entry is the blocking directory, so the failed attempt left no temporary file
  // behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"preferences"});
  std::filesystem::remove_all(file_);
  // No value is set again in between: the text can reach the file only if the failed commit kept
  // its change.
  Commit(state);
  EXPECT_NE(ReadFile().find("de-DE"), std::string::npos);
}

TEST_F(LocalStateTest, WriteFollowsNoPlantedLinkAndLeavesNoTemporary) {
  const std::filesystem::path victim = directory_ / "victim";
  // The link stands once at the name beside the preferences file and once at the file's own name.
  for (const char* planted : {"preferences.new", "preferences"}) {
    SCOPED_TRACE(planted);
    // Clears what the previous round left. On a link this removes the link, not its target.
    std::filesystem::remove(file_);
    std::ofstream(victim) << "untouched";
    std::filesystem::create_symlink(victim, directory_ / planted);
    LocalState state = MakeState();
    state.Load();
    state.Set("locale", tasks::Value("de-DE"));
    Commit(state);
    EXPECT_EQ(ReadFile(victim), "untouched");
    // The finished file has to take the link's place instead of being written through it.
    EXPECT_FALSE(std::filesystem::is_symlink(file_));
    EXPECT_NE(ReadFile().find("de-DE"), std::string::npos);
    // The planted link may still be there after the first round; without it both rounds expect the
    // same two names.
    std::filesystem::remove(directory_ / "preferences.new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"preferences", "victim"}));
  }
}

}  // namespace
}  // namespace host
