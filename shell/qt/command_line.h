#pragma once
// glimmerdeep [BOOK] [--help] [--version]: what the command line asks for, read before Qt
// starts: Qt's own options (-platform, -style, ...) are unknown options here, and the
// toolkit is chosen by its environment (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE).
#include <QString>
#include <QStringList>

namespace qf::shell::qt {

struct CommandLine {
  enum Action { Read, Help, Version, Wrong };
  Action action = Read;
  QString book;     // empty: the book inside the program
  QString problem;  // for Wrong
};

// `arguments` without the program's name.
CommandLine ReadCommandLine(const QStringList& arguments);

QString HelpText();

}  // namespace qf::shell::qt
