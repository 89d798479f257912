// A writer process killed with SIGKILL in the middle of its writes loses none that completed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "platform/prefs/PrefsStore.h"

namespace {

constexpr int kKeys = 200;
std::string slotKey(int32_t i) { return "slot" + std::to_string(i % kKeys); }

// The child writes round after round and reports each completed round on the pipe; it never
// returns (it is killed).
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int ackFd) {
  try {
    auto store = tl::PrefsStore::openIn(dir);
    for (int32_t i = 0;; ++i) {
      store->setInt(slotKey(i), i);
      store->setFloat("progress", static_cast<float>(i) * 0.5f);
      store->setInt("round", i);
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
  } catch (...) {
    _exit(3);
  }
}

TEST(PrefsDurability, EveryCompletedWriteSurvivesSigkill) {
  testing_support::TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writeUntilKilled(dir.path(), fds[1]);
  }
  close(fds[1]);

  int32_t acked = -1, got = 0;
  while (acked < 3 * kKeys && read(fds[0], &got, sizeof got) == sizeof got) acked = got;
  ASSERT_GE(acked, 3 * kKeys) << "the writer stopped before it was killed";
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Rounds acknowledged before the kill landed are completed writes too.
  while (read(fds[0], &got, sizeof got) == sizeof got) acked = got;
  close(fds[0]);

  auto store = tl::PrefsStore::openIn(dir.path());
  EXPECT_FALSE(store->movedAside()) << "a killed writer must not leave a damaged file";
  // The round after the last acknowledged one may have been cut anywhere.
  int32_t round = store->getInt("round", -1);
  EXPECT_TRUE(round == acked || round == acked + 1) << "round " << round << ", acknowledged " << acked;
  float progress = store->getFloat("progress", -1);
  EXPECT_TRUE(progress == acked * 0.5f || progress == (acked + 1) * 0.5f) << progress;
  for (int32_t slot = 0; slot < kKeys; ++slot) {
    int32_t lastAcked = acked - ((acked - slot) % kKeys + kKeys) % kKeys;
    int32_t value = store->getInt(slotKey(slot), -1);
    EXPECT_TRUE(value == lastAcked || value == acked + 1) << slotKey(slot) << " = " << value << ", expected "
                                                          << lastAcked;
  }
}

}  // namespace
