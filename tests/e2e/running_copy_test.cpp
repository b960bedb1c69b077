// The running copy: a second copy's call brings the first copy's window forward, and no
// client, however it behaves, can block or crash the copy that answers.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/posix/kernel_version.h"
#include "shell/qt/running_copy.h"
#include "shell/qt/qt_system.h"
#include "tests/e2e/glimmerdeep_process.h"
#include "tests/qt/qt_reader_harness.h"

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

// Raised and activated in the window it has: new window flags would make Qt throw the
// native window away for a new one, which blinks off the screen and changes its id.
TEST(RunningCopyTest, TheFirstCopysWindowComesForwardInTheSameNativeWindow) {
  QtReader first(std::map<std::string, std::string>{{"paragraphs/2.qf", "Hello<G>"}});
  ASSERT_TRUE(first.Open());
  QWidget& window = first.window();
  const WId native = window.winId();
  const Qt::WindowFlags flags = window.windowFlags();
  for (bool minimized : {true, false}) {
    SCOPED_TRACE(minimized ? "minimized" : "behind another window");
    if (minimized) {
      window.showMinimized();
      ASSERT_TRUE(WaitFor([&] { return window.isMinimized(); }, int(std::chrono::milliseconds(kHangGuard).count())));
    }
    // The reader's own server, listening since it took the state file.
    ASSERT_TRUE(AskToComeForward(first.copyName));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(WaitFor([&] { return window.isActiveWindow(); }));
    EXPECT_EQ(window.winId(), native);
    EXPECT_EQ(window.windowFlags(), flags);
  }
}

// The name is the user's and the state file's, in its canonical folder: one folder however
// it is written, two folders apart, and two books' state files in one folder apart.
TEST(RunningCopyTest, TheNameFollowsTheStateFilesCanonicalFolder) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QDir root(scratch.path());
  ASSERT_TRUE(root.mkdir(QStringLiteral("a")) && root.mkdir(QStringLiteral("b")));
  ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("link"))));
  const QString file = QStringLiteral("/QFG1Glimmerdeep.dat");
  const QString a = shell::qt::RunningCopyName(root.filePath(QStringLiteral("a")) + file);
  struct Case {
    const char* path;
    bool sameAsA;
  };
  for (const Case& c : {Case{"a/../a", true}, Case{"./a", true}, Case{"link", true}, Case{"b", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(shell::qt::RunningCopyName(root.filePath(QString::fromLatin1(c.path)) + file) == a, c.sameAsA);
  }
  EXPECT_NE(shell::qt::RunningCopyName(root.filePath(QStringLiteral("a/QFBSmallBook-43c1c5f5.dat"))), a)
      << "another book's state file in the same folder";
  EXPECT_TRUE(a.startsWith(QStringLiteral("QFG1Glimmerdeep-%1-").arg(getuid())));
  EXPECT_LT(QDir::temp().filePath(a).size(), 100) << "fits a local socket's path";
}

// A socket file nobody listens on (its copy was killed) is taken over; a name somebody
// answers on is never taken from them.
TEST(RunningCopyTest, OnlyAStaleNameIsTakenOver) {
  const QString name = QStringLiteral("qf-e2e-taken-%1").arg(getpid());
  {
    SCOPED_TRACE("stale: a socket file left behind");
    const QByteArray path = QDir::temp().filePath(name).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the file stays, with nobody behind it
    int forward = 0;
    RunningCopyServer server(name, [&] { ++forward; });
    ASSERT_TRUE(server.Listen());
    EXPECT_TRUE(AskToComeForward(name));
    EXPECT_EQ(forward, 1);
  }
  {
    SCOPED_TRACE("live: another copy answers on it");
    int first = 0, second = 0;
    RunningCopyServer alive(name, [&] { ++first; });
    ASSERT_TRUE(alive.Listen());
    RunningCopyServer late(name, [&] { ++second; });
    EXPECT_FALSE(late.Listen());
    EXPECT_TRUE(AskToComeForward(name));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
  }
  {
    SCOPED_TRACE("not a socket: a file of somebody's is left as it was");
    QFile file(QDir::temp().filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("keep"), 4);
    file.close();
    RunningCopyServer server(name, [] {});
    EXPECT_FALSE(server.Listen());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    file.remove();
  }
}

// Only this user may connect, whatever the umask; the file goes with its server, but not
// when it is another server's by then (the first one's was taken away meanwhile).
TEST(RunningCopyTest, TheSocketFileIsTheUsersAloneAndGoesWithItsServer) {
  const QString name = QStringLiteral("qf-e2e-mode-%1").arg(getpid());
  const QByteArray path = QFile::encodeName(shell::qt::RunningCopyPath(name));
  auto first = std::make_unique<RunningCopyServer>(name, [] {});
  const mode_t umaskBefore = umask(0);
  const bool listening = first->Listen();
  umask(umaskBefore);
  ASSERT_TRUE(listening);
  struct stat file{};
  ASSERT_EQ(lstat(path.constData(), &file), 0);
  EXPECT_TRUE(S_ISSOCK(file.st_mode));
  EXPECT_EQ(file.st_mode & 077, 0u) << "others may connect: " << std::oct << file.st_mode;
  EXPECT_EQ(file.st_uid, getuid());

  ASSERT_EQ(unlink(path.constData()), 0);
  int forward = 0;
  {
    RunningCopyServer second(name, [&] { ++forward; });
    ASSERT_TRUE(second.Listen());
    first.reset();
    EXPECT_TRUE(AskToComeForward(name)) << "the first server took the second one's file away";
    EXPECT_EQ(forward, 1);
  }
  EXPECT_NE(lstat(path.constData(), &file), 0) << "the socket file outlived its server";
}

// Where the temporary folder's path leaves no room for the name, nothing listens and
// nobody is asked: a shortened path would be another file, perhaps somebody else's.
TEST(RunningCopyTest, ANameWithoutRoomInASocketAddressIsNeitherListenedOnNorShortened) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString folder = scratch.filePath(QString(70, QLatin1Char('d')));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray tmpBefore = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(folder));
  const QString name = shell::qt::RunningCopyName(QDir(scratch.path()).filePath(QStringLiteral("QFG1Glimmerdeep.dat")));
  const QString path = shell::qt::RunningCopyPath(name);
  RunningCopyServer server(name, [] {});
  const bool listening = server.Listen();
  const bool answered = LocalRunningCopy(name, 1000).BringForward();
  qputenv("TMPDIR", tmpBefore);
  if (tmpBefore.isNull()) qunsetenv("TMPDIR");
  EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
  EXPECT_GT(QFile::encodeName(path).size(), qsizetype(sizeof(sockaddr_un::sun_path)));
  EXPECT_FALSE(listening);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
      << "a socket was made under a shortened name";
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

// Writes all of `say`, however the socket takes it.
void Say(int fd, const QByteArray& say) {
  for (qsizetype at = 0; at < say.size();) {
    const ssize_t n = ::send(fd, say.constData() + at, size_t(say.size() - at), MSG_NOSIGNAL);
    if (n <= 0) return;
    at += n;
  }
}

void ConnectAndClose(const QString& name, const QByteArray& say, bool abort) {
  const int fd = ConnectTo(name);
  if (fd < 0) return;
  if (!say.isEmpty()) Say(fd, say);
  if (abort) {
    // Closed with a reset rather than an orderly end.
    const linger now{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  } else {
    ::shutdown(fd, SHUT_WR);
  }
  ::close(fd);
}

// A process that connects, says half of its request and is killed once it has said it.
void KilledMidRequest(const QString& name) {
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  // Connected here, so that the child only writes: nothing that allocates after a fork.
  const int fd = ConnectTo(name);
  ASSERT_GE(fd, 0);
  const pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    [[maybe_unused]] const ssize_t half = send(fd, "forw", 4, MSG_NOSIGNAL);
    [[maybe_unused]] const ssize_t n = write(said[1], "s", 1);
    pause();  // until killed
    _exit(0);
  }
  close(fd);  // the child's is the only end left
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
  const int idle = ConnectTo(name);
  EXPECT_GE(idle, 0);
  EXPECT_TRUE(AskToComeForward(name));
  if (idle >= 0) close(idle);
}

// The answer goes to a copy that is gone by then: the first copy lives on (no SIGPIPE)
// and answers the next.
TEST(RunningCopyTest, ACopyThatAsksAndLeavesAtOnceCostsTheFirstNothing) {
  const QString name = QStringLiteral("qf-e2e-leaves-%1").arg(getpid());
  int forward = 0;
  RunningCopyServer server(name, [&] { ++forward; });
  ASSERT_TRUE(server.Listen());
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "reset" : "closed");
    forward = 0;
    ConnectAndClose(name, "forward\n", abort);
    ASSERT_TRUE(WaitFor([&] { return forward == 1; }, int(std::chrono::milliseconds(kHangGuard).count())));
    EXPECT_TRUE(AskToComeForward(name));
    EXPECT_EQ(forward, 2);
  }
}

// Connections that say nothing, more of them than the copy hears at once: a copy that
// asks after them is still heard.
TEST(RunningCopyTest, IdleConnectionsNeverShutOutACopyThatAsks) {
  const QString name = QStringLiteral("qf-e2e-idle-%1").arg(getpid());
  RunningCopyServer server(name, [] {});
  ASSERT_TRUE(server.Listen());
  std::vector<int> idle;
  // Connected from another thread: a connect waits while the backlog is full, until this
  // thread's event loop takes them.
  std::future<void> connected = std::async(std::launch::async, [&] {
    for (int i = 0; i < 40; ++i) idle.push_back(ConnectTo(name, int(std::chrono::milliseconds(kHangGuard).count())));
  });
  ASSERT_TRUE(WaitFor([&] { return connected.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                      int(std::chrono::milliseconds(kHangGuard).count())));
  EXPECT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
  EXPECT_TRUE(AskToComeForward(name));
  for (int fd : idle)
    if (fd >= 0) close(fd);
}

// Counts the socket notifications the event loop hands out.
class SocketWakes : public QObject {
public:
  SocketWakes() { QCoreApplication::instance()->installEventFilter(this); }
  ~SocketWakes() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::SockAct) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// Every descriptor this process may open taken, until it goes.
class OutOfDescriptors {
public:
  OutOfDescriptors() {
    getrlimit(RLIMIT_NOFILE, &was_);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit low = was_;
    low.rlim_cur = rlim_t(lowestFree) + 32;  // no new descriptor numbered past it
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = dup(0)) >= 0;) held_.push_back(fd);
    full_ = errno == EMFILE && !held_.empty();
  }
  ~OutOfDescriptors() {
    for (int fd : held_) close(fd);
    setrlimit(RLIMIT_NOFILE, &was_);
  }
  OutOfDescriptors(const OutOfDescriptors&) = delete;
  OutOfDescriptors& operator=(const OutOfDescriptors&) = delete;
  bool full() const { return full_; }

private:
  rlimit was_{};
  std::vector<int> held_;
  bool full_ = false;
};

// A copy asks while the first has no descriptor left to take it with: the first neither
// spins on the waiting connection nor loses it, and answers once it has descriptors again.
TEST(RunningCopyTest, ACopyOutOfDescriptorsWaitsForThemWithoutSpinning) {
  const QString name = QStringLiteral("qf-e2e-nofd-%1").arg(getpid());
  int forward = 0;
  RunningCopyServer server(name, [&] { ++forward; });
  ASSERT_TRUE(server.Listen());
  // Heard at once while there are descriptors. (The objects on the way are met here first:
  // the undefined-behaviour sanitizer checks an object's type the first time through a
  // pipe of its own, which a process out of descriptors cannot open.)
  SocketWakes wakes;
  ASSERT_TRUE(AskToComeForward(name));
  ASSERT_EQ(forward, 1);
  forward = 0;
  const int asker = ConnectTo(name);
  ASSERT_GE(asker, 0);
  Say(asker, "forward\n");
  {
    const OutOfDescriptors full;
    ASSERT_TRUE(full.full());
    wakes.count = 0;
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_LE(wakes.count, 2) << "woken again and again by a connection it cannot take";
    EXPECT_EQ(forward, 0);
  }
  ASSERT_TRUE(WaitFor([&] { return forward == 1; }, int(std::chrono::milliseconds(kHangGuard).count())));
  char answer[4] = {};
  pollfd wait{asker, POLLIN, 0};
  ASSERT_EQ(poll(&wait, 1, int(std::chrono::milliseconds(kHangGuard).count())), 1);
  EXPECT_EQ(read(asker, answer, 3), 3);
  EXPECT_STREQ(answer, "ok\n");
  close(asker);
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
