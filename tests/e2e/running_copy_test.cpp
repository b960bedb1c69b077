// The running copy: a second copy's call brings the first copy's window forward, and no
// client, however it behaves, can block or crash the copy that answers.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "platform/posix/kernel_version.h"
#include "shell/qt/running_copy.h"
#include "shell/qt/qt_system.h"
#include "tests/e2e/qt_reader_harness.h"

namespace qf::test {
namespace {

using shell::qt::LocalRunningCopy;
using shell::qt::RunningCopyServer;

// How long the calls take is the benchmarks' business; a call that never returns is
// caught by this guard.
constexpr auto kHangGuard = std::chrono::seconds(60);

// Asks from another thread, as a second copy would from its own process, while this
// thread's event loop lets the first copy answer.
bool AskToComeForward(const QString& name, int waitMs = 1000) {
  std::future<bool> asked = std::async(std::launch::async, [name, waitMs] {
    LocalRunningCopy copy(name, waitMs);
    return copy.BringForward();
  });
  WaitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
          int(std::chrono::milliseconds(kHangGuard).count()));
  return asked.get();
}

TEST(RunningCopyTest, TheFirstCopysWindowComesForwardAndStaysOnTop) {
  QtReader first(std::map<std::string, std::string>{{"paragraphs/2.qf", "Hello<G>"}});
  ASSERT_TRUE(first.Open());
  QWidget& window = first.window();
  window.showMinimized();
  ASSERT_TRUE(WaitFor([&] { return window.isMinimized(); }, int(std::chrono::milliseconds(kHangGuard).count())));

  // The reader's own server, listening since it took the state file.
  ASSERT_TRUE(AskToComeForward(first.copyName));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

// The second copy's call, from another thread; nullopt when it hangs.
std::optional<bool> BringForwardOrHang(const QString& name, int waitMs) {
  std::future<bool> asked = std::async(std::launch::async, [name, waitMs] {
    LocalRunningCopy copy(name, waitMs);
    return copy.BringForward();
  });
  if (asked.wait_for(kHangGuard) != std::future_status::ready) return std::nullopt;
  return asked.get();
}

TEST(RunningCopyTest, NobodyListeningAnswersFalse) {
  EXPECT_EQ(BringForwardOrHang(QStringLiteral("qf-e2e-nobody-%1").arg(getpid()), 1000), std::optional(false));
}

TEST(RunningCopyTest, AServerThatNeverAnswersIsGivenUpOn) {
  // Listening, but the event loop of that copy never runs: the second copy gives up.
  const QString name = QStringLiteral("qf-e2e-silent-%1").arg(getpid());
  RunningCopyServer silent(name, [] {});
  ASSERT_TRUE(silent.Listen());
  EXPECT_EQ(BringForwardOrHang(name, 1000), std::optional(false));
}

// Clients that misbehave: each is run, then a well-behaved copy must still be answered.
struct BadClient {
  const char* name;
  std::function<void(const QString&)> run;
};

void ConnectAndClose(const QString& name, const QByteArray& say, bool abort) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(1000)) return;
  if (!say.isEmpty()) {
    socket.write(say);
    socket.waitForBytesWritten(1000);
  }
  if (abort) socket.abort();
  else socket.disconnectFromServer();
}

// A process that connects, says half of its request and is killed once it has said it.
void KilledMidRequest(const QString& name) {
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(1000)) {
      socket.write("forw");
      socket.waitForBytesWritten(1000);
    }
    [[maybe_unused]] const ssize_t n = write(said[1], "s", 1);
    pause();  // until killed
    _exit(0);
  }
  close(said[1]);
  ASSERT_GT(child, 0);
  char byte = 0;
  pollfd wait{said[0], POLLIN, 0};
  EXPECT_EQ(poll(&wait, 1, int(std::chrono::milliseconds(kHangGuard).count())), 1) << "the client never spoke";
  EXPECT_EQ(read(said[0], &byte, 1), 1);
  close(said[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(RunningCopyTest, ClientsThatCloseStallOrDieNeverBlockTheFirstCopy) {
  const QString name = QStringLiteral("qf-e2e-bad-%1").arg(getpid());
  int forward = 0;
  RunningCopyServer server(name, [&] { ++forward; });
  ASSERT_TRUE(server.Listen());
  const BadClient clients[] = {
      {"ConnectsAndCloses", [](const QString& n) { ConnectAndClose(n, {}, false); }},
      {"ConnectsAndAborts", [](const QString& n) { ConnectAndClose(n, {}, true); }},
      {"SaysHalfAndAborts", [](const QString& n) { ConnectAndClose(n, "forw", true); }},
      {"SaysNonsense", [](const QString& n) { ConnectAndClose(n, "paint the window green please\n", false); }},
      {"TalksForever", [](const QString& n) { ConnectAndClose(n, QByteArray(4096, 'x'), false); }},
      {"IsKilledMidRequest", [](const QString& n) { KilledMidRequest(n); }},
  };
  for (const BadClient& client : clients) {
    SCOPED_TRACE(client.name);
    std::future<void> done = std::async(std::launch::async, client.run, name);
    ASSERT_TRUE(WaitFor([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                        int(std::chrono::milliseconds(kHangGuard).count())))
        << "the first copy let the client hang";
    done.get();
    EXPECT_EQ(forward, 0) << "only a whole request brings the window forward";
    // The copy still answers the next one at once.
    EXPECT_TRUE(AskToComeForward(name));
    EXPECT_EQ(forward, 1);
    forward = 0;
  }
  // A client that connects and says nothing while another asks: both are handled apart.
  QLocalSocket idle;
  idle.connectToServer(name);
  EXPECT_TRUE(idle.waitForConnected(1000));
  EXPECT_TRUE(AskToComeForward(name));
}

TEST(QtSystemTest, ReadsTheKernelReleaseAsMajorAndMinor) {
  struct Case {
    const char* release;
    int major, minor;
  };
  for (const Case& c : {Case{"6.1.0-18-amd64", 6, 1}, Case{"5.15.153.1-microsoft-standard-WSL2", 5, 15},
                        Case{"6", 6, 0}, Case{"", 0, 0}, Case{"linux", 0, 0}}) {
    const platform::VersionPair version = platform::ParseRelease(c.release);
    EXPECT_EQ(version.major, c.major) << c.release;
    EXPECT_EQ(version.minor, c.minor) << c.release;
  }
  shell::qt::QtSystem system;
  const uint32_t before = system.Milliseconds();
  usleep(20 * 1000);
  EXPECT_GE(system.Milliseconds() - before, 20u);
  EXPECT_GT(system.ScreenHeight(), 0);
  EXPECT_GT(system.VerticalPixelsPerInch(), 0);
}

}  // namespace
}  // namespace qf::test
