// The page is set in the faces the program carries, whatever Open Sans the machine has
// installed: a system copy of another version would set every line to other widths, and
// so break lines elsewhere. The probe program measures the page faces under a font
// configuration with no Open Sans at all, then under one whose Open Sans sets every glyph
// twice as wide; the two must agree.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qf::test {
namespace {

// `face` with every glyph's advance doubled: the same names, other widths.
QByteArray Widened(QByteArray face) {
  auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(face.constData() + at); };
  auto read32 = [&](qsizetype at) { return qFromBigEndian<quint32>(face.constData() + at); };
  qsizetype hhea = -1, hmtx = -1;
  for (int table = 0; table < read16(4); ++table) {
    const qsizetype entry = 12 + 16 * table;
    const QByteArray tag = face.mid(entry, 4);
    if (tag == "hhea") hhea = read32(entry + 8);
    if (tag == "hmtx") hmtx = read32(entry + 8);
  }
  if (hhea < 0 || hmtx < 0) return {};
  for (int metric = 0; metric < read16(hhea + 34); ++metric) {
    const qsizetype at = hmtx + 4 * metric;
    qToBigEndian<quint16>(quint16(std::min(0xFFFF, 2 * read16(at))), face.data() + at);
  }
  return face;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A font configuration reading only `fonts` (none when empty), its cache kept in `folder`.
QString FontConfiguration(const QTemporaryDir& folder, const QString& name, const QString& fonts) {
  const QString path = folder.filePath(name);
  const QString dir = fonts.isEmpty() ? QString() : QStringLiteral("<dir>%1</dir>").arg(fonts);
  Write(path, QStringLiteral("<?xml version=\"1.0\"?><fontconfig>%1<cachedir>%2</cachedir></fontconfig>")
                  .arg(dir, folder.filePath(QStringLiteral("cache")))
                  .toUtf8());
  return path;
}

std::string ProbeUnder(const QString& configuration) {
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(QF_PAGE_FACE_PROBE), {});
  if (!probe.waitForFinished(60000) || probe.exitCode() != 0) return {};
  return probe.readAllStandardOutput().trimmed().toStdString();
}

TEST(PageFaces, AnInstalledOpenSansOfOtherWidthsDoesNotStandInForTheCarriedFaces) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString installed = folder.filePath(QStringLiteral("installed"));
  ASSERT_TRUE(QDir().mkpath(installed));
  for (const char* face : {"OpenSans-Light.ttf", "OpenSans-Bold.ttf"}) {
    QFile carried(QStringLiteral(":/qf/fonts/") + QLatin1String(face));
    ASSERT_TRUE(carried.open(QIODevice::ReadOnly)) << face;
    const QByteArray widened = Widened(carried.readAll());
    ASSERT_FALSE(widened.isEmpty()) << face;
    ASSERT_TRUE(Write(installed + QLatin1Char('/') + QLatin1String(face), widened));
  }

  const std::string alone = ProbeUnder(FontConfiguration(folder, QStringLiteral("none.conf"), QString()));
  const std::string beside = ProbeUnder(FontConfiguration(folder, QStringLiteral("installed.conf"), installed));
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(beside, alone) << "light and bold widths with a wider Open Sans installed, against none";
}

}  // namespace
}  // namespace qf::test
