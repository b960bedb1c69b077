// The running copy: a second copy's call brings the first copy's window forward, and no
// client, however it behaves, can block or crash the copy that answers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/posix/kernel_version.h"
#include "shell/qt/running_copy.h"
#include "shell/qt/qt_system.h"
#include "tests/e2e/qt_reader_harness.h"

namespace qf::test {
namespace {

using shell::qt::LocalRunningCopy;
using shell::qt::RunningCopyServer;

// Asks from another thread, as a second copy would from its own process, while this
// thread's event loop lets the first copy answer.
bool AskToComeForward(const QString& name, int waitMs = 1000) {
  std::future<bool> asked = std::async(std::launch::async, [name, waitMs] {
    LocalRunningCopy copy(name, waitMs);
    return copy.BringForward();
  });
  WaitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
  return asked.get();
}

TEST(RunningCopyTest, TheFirstCopysWindowComesForwardAndStaysOnTop) {
  QtReader first(std::map<std::string, std::string>{{"paragraphs/2.qf", "Hello<G>"}});
  ASSERT_TRUE(first.Open());
  QWidget& window = first.window();
  window.showMinimized();
  WaitFor([&] { return window.isMinimized(); }, 500);

  // The reader's own server, listening since it took the state file.
  ASSERT_TRUE(AskToComeForward(first.copyName));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(RunningCopyTest, NobodyListeningAnswersFalseWithinASecond) {
  QElapsedTimer clock;
  clock.start();
  LocalRunningCopy nobody(QStringLiteral("qf-e2e-nobody-%1").arg(getpid()));
  EXPECT_FALSE(nobody.BringForward());
  EXPECT_LT(clock.elapsed(), 1500);
}

TEST(RunningCopyTest, AServerThatNeverAnswersCostsTheSecondCopyAboutASecond) {
  // Listening, but the event loop of that copy never runs: the second copy gives up.
  const QString name = QStringLiteral("qf-e2e-silent-%1").arg(getpid());
  RunningCopyServer silent(name, [] {});
  ASSERT_TRUE(silent.Listen());
  QElapsedTimer clock;
  clock.start();
  LocalRunningCopy copy(name, 1000);
  EXPECT_FALSE(copy.BringForward());
  EXPECT_LT(clock.elapsed(), 2500);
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

// A process that connects, says half of its request and is killed.
void KilledMidRequest(const QString& name) {
  const pid_t child = fork();
  if (child == 0) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(1000)) {
      socket.write("forw");
      socket.waitForBytesWritten(1000);
    }
    pause();  // until killed
    _exit(0);
  }
  ASSERT_GT(child, 0);
  usleep(200 * 1000);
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
    QElapsedTimer clock;
    clock.start();
    WaitFor([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
    done.get();
    EXPECT_LT(clock.elapsed(), 3000);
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
