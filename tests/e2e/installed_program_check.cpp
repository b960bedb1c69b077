// installed_program_check PROGRAM: runs an installed glimmerdeep as a desktop would, in a
// scratch folder of its own, offscreen: it must build and paint its first page, end with
// code 0 on SIGTERM, and leave a whole state file (5,120 bytes, the marker 195 at offset
// 28). Prints what it found; exit code 0 when all holds. The package test runs it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "book/state_block.h"
#include "shell/ids.h"
#include "tests/e2e/glimmerdeep_process.h"

namespace {

int Fail(const char* why) {
  std::printf("FAIL: %s\n", why);
  return 1;
}

uint32_t U32At(const QByteArray& bytes, int offset) {
  uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | uint8_t(bytes[offset + k]);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return Fail("usage: installed_program_check PROGRAM");
  QTemporaryDir folder;
  if (!folder.isValid()) return Fail("no scratch folder");
  qf::test::Glimmerdeep reader(folder.path(), QString::fromLocal8Bit(argv[1]));
  if (!reader.Start()) return Fail("the program does not start");
  if (!reader.WaitUntilReady()) {
    std::printf("%s", reader.Errors().constData());
    return Fail("the program did not come up with its first page");
  }
  std::printf("ok: started in %s and built its first page\n", qPrintable(folder.path()));
  reader.Terminate();
  const int code = reader.Wait();
  if (code != 0) return Fail("SIGTERM did not end it cleanly with code 0");
  std::printf("ok: ended with code 0 on SIGTERM\n");

  QFile file(QDir(folder.path()).filePath(QString::fromLatin1(qf::shell::kStateFileName)));
  if (!file.open(QIODevice::ReadOnly)) return Fail("no state file left behind");
  const QByteArray state = file.readAll();
  if (state.size() != qf::test::kStateSize) return Fail("the state file is not 5,120 bytes");
  const int marker = qf::book::StateBlock::kMarker;
  if (U32At(state, marker) != qf::book::StateBlock::kMarkerValue) return Fail("no marker 195 at offset 28");
  std::printf("ok: left %s of %lld bytes with the marker %u at offset %d\n", qPrintable(file.fileName()),
              static_cast<long long>(state.size()), U32At(state, marker), marker);
  return 0;
}
