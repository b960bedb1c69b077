#pragma once
// The program as a process of its own, started offscreen in a folder of the caller's: the
// program built here, or the one a package installed.
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include "shell/qt/running_copy.h"

namespace qf::test {

constexpr int kStateSize = 5120;

class Glimmerdeep {
public:
  // `arguments` follow the program's name; `copyName` is where the copy answers, which
  // follows the state file of the book it reads.
  Glimmerdeep(const QString& folder, const QString& program, const QStringList& arguments = {},
              QString copyName = shell::qt::RunningCopyName())
      : copyName_(std::move(copyName)) {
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
  // The copy answers the running-copy call once its window and event loop run, that is
  // once its first page has been built and painted.
  bool WaitUntilReady() {
    QElapsedTimer clock;
    clock.start();
    while (process_.state() == QProcess::Running && clock.elapsed() < 10000) {
      shell::qt::LocalRunningCopy copy(copyName_, 200);
      if (copy.BringForward()) return true;
      QThread::msleep(50);
    }
    return false;
  }
  void Terminate() { ::kill(pid_t(process_.processId()), SIGTERM); }
  // The exit code, or -1 when it did not end normally in time.
  int Wait(int ms = 10000) {
    if (!process_.waitForFinished(ms)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  bool Running() { return process_.state() == QProcess::Running; }
  QByteArray Errors() { return process_.readAllStandardError(); }
  QByteArray Output() { return process_.readAllStandardOutput(); }

private:
  QProcess process_;
  QString copyName_;
};

}  // namespace qf::test
