#pragma once
// The program as a process of its own, started offscreen in a folder of the caller's: the
// program built here, or the one a package installed. It is known to be up when the
// running-copy name of its own folder answers: no other reader, of any folder, can answer
// for it.
#include <signal.h>
#include <sys/socket.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "shell/ids.h"
#include "shell/qt/running_copy.h"

namespace qf::test {

constexpr int kStateSize = 5120;

// The name a reader holding the state file of `folder` answers on (the embedded book's,
// unless another is named).
inline QString CopyNameOf(const QString& folder, const QString& stateFile = QString::fromLatin1(shell::kStateFileName)) {
  return shell::qt::RunningCopyName(QDir(folder).filePath(stateFile));
}

// The process listening on `name`, as the kernel tells it; 0 when nobody answers.
inline qint64 AnswererOf(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(1000)) return 0;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
  return peer.pid;
}

class Glimmerdeep {
public:
  // `arguments` follow the program's name; `stateFile` is the state file of the book it
  // reads, in `folder`, whose running-copy name it answers on.
  Glimmerdeep(const QString& folder, const QString& program, const QStringList& arguments = {},
              const QString& stateFile = QString::fromLatin1(shell::kStateFileName))
      : folder_(folder), stateFile_(stateFile) {
    process_.setArguments(arguments);
    process_.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    process_.setProgram(program);
  }
  ~Glimmerdeep() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }
  bool Start() {
    process_.start();
    return process_.waitForStarted(5000);
  }
  // Until this very process answers on its folder's name: it holds the state file, its
  // signal handlers are set and its event loop runs.
  bool WaitUntilReady() {
    const QString name = CopyNameOf(folder_, stateFile_);
    QElapsedTimer clock;
    clock.start();
    while (process_.state() == QProcess::Running && clock.elapsed() < 20000) {
      if (AnswererOf(name) == process_.processId()) {
        shell::qt::LocalRunningCopy copy(name, 2000);
        if (copy.BringForward()) return true;
      }
      process_.waitForFinished(20);  // wakes at once if the program ends before it answers
    }
    return false;
  }
  qint64 Pid() const { return process_.processId(); }
  void Terminate() { ::kill(pid_t(process_.processId()), SIGTERM); }
  // The exit code, or -1 when it did not end normally in time.
  int Wait(int ms = 20000) {
    if (!process_.waitForFinished(ms)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  bool Running() { return process_.state() == QProcess::Running; }
  QByteArray Errors() { return process_.readAllStandardError(); }
  QByteArray Output() { return process_.readAllStandardOutput(); }

private:
  QString folder_, stateFile_;
  QProcess process_;
};

}  // namespace qf::test
