/*
 * Turns the program's arguments into one CommandLine and gives the help text. Arguments are read
 * left to right: help or version ends the reading at once, even after a wrong argument, while a
 * wrong argument is kept and no later book name clears it.
 */
#include "shell/qt/command_line.h"

namespace qf::shell::qt {

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine line;
  bool options = true;
  for (const QString& argument : arguments) {
    // After "--" every argument, "-h" or "--help" too, is taken as a book name.
    if (options && argument == QStringLiteral("--")) {
      options = false;
    } else if (options && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
      return {CommandLine::Help, {}, {}};
    } else if (options && (argument == QStringLiteral("--version") || argument == QStringLiteral("-v"))) {
      return {CommandLine::Version, {}, {}};
    } else if (argument.isEmpty()) {
      line = {CommandLine::Wrong, {}, QStringLiteral("an empty book name")};
    } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
      // A lone "-" is no option here and falls through to become the book name.
      line = {CommandLine::Wrong, {}, QStringLiteral("unknown option '%1'").arg(argument)};
    } else if (line.action == CommandLine::Read && line.book.isEmpty()) {
      line.book = argument;
    } else if (line.action == CommandLine::Read) {
      // A second name, as in "a b", makes the line wrong even though "a" was already taken.
      line = {CommandLine::Wrong, {}, QStringLiteral("one book at a time")};
    }
  }
  return line;
}

QString HelpText() {
  return QStringLiteral(
      "Usage: glimmerdeep [BOOK]\n"
      "Reads an interactive gamebook in a window: Glimmerdeep, carried inside the program,\n"
      "or BOOK.\n"
      "\n"
      "  BOOK           a book file made by bookc, or a book's source folder: compiled at\n"
      "                 start, then watched, so that the page follows every save\n"
      "  -h, --help     show this help and end\n"
      "  -v, --version  show the program's version and end\n"
      "\n"
      "The reading is kept in the folder the reader is started in: Glimmerdeep's in\n"
      "QFG1Glimmerdeep.dat, another book's in a file named after its title.\n");
}

}  // namespace qf::shell::qt
