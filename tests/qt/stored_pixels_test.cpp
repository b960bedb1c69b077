// The pixels the program carries ready to draw: exactly what their PNGs decode to, in the
// decoder's own format, and icons made from them draw what icons given the files draw.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/variables.h"
#include "resources/bitmap_catalog.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/qt_bitmaps.h"

namespace qf::test {
namespace {

using shell::qt::BitmapFile;
using shell::qt::StoredPixels;

constexpr int kToolbarFirst = 1107, kToolbarLast = 1115;

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.format() != b.format() || a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0) return false;
  return true;
}

// The pictures of the splash pages: the first page of a reading at its opening.
std::vector<int> FirstPagePictures() {
  std::string error;
  const auto book = book::Book::FromFile(book::EmbeddedBookFile(), &error);
  if (!book) {
    ADD_FAILURE() << error;
    return {};
  }
  return {book::PictureResource(*book, book->header().presentsPicture()),
          book::PictureResource(*book, book->header().titlePicture())};
}

// The toolbar's bitmaps at both sizes, every size of the icon and the splash pictures.
TEST(StoredPixels, AreExactlyWhatTheirPngsDecodeTo) {
  const std::vector<int> firstPage = FirstPagePictures();
  ASSERT_EQ(firstPage.size(), 2u);
  const QDir folder(QStringLiteral(":/qf/bitmaps"));
  const QStringList files = folder.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString stem = file.chopped(4);
    const int id = QStringView(stem).left(4).toInt();
    const bool dense = stem.endsWith(QLatin1String("@2x"));
    const bool toolbar = id >= kToolbarFirst && id <= kToolbarLast;
    const bool carried = toolbar || stem.startsWith(QLatin1String("420_")) ||
                         (!dense && std::find(firstPage.begin(), firstPage.end(), id) != firstPage.end());
    const QImage stored = StoredPixels(stem);
    ASSERT_EQ(!stored.isNull(), carried);
    if (stored.isNull()) continue;
    const QImage decoded(folder.filePath(file));
    // Premultiplied where there is an alpha channel, as a pixmap of either would be.
    const QImage expected = decoded.format() == QImage::Format_ARGB32
                                ? decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                : decoded;
    EXPECT_TRUE(SamePixels(stored, expected)) << "format " << stored.format() << " against " << expected.format();
    EXPECT_EQ(stored.devicePixelRatio(), 1.0);
  }
  // Read in place only where they are the decoder's own: an opaque picture.
  for (int id : firstPage) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(SamePixels(shell::qt::LoadBitmap(id), QImage(BitmapFile(id, 1))));
  }
  EXPECT_EQ(shell::qt::LoadBitmap(kToolbarFirst), QImage(BitmapFile(kToolbarFirst, 1)));
  EXPECT_EQ(shell::qt::LoadBitmap(kToolbarFirst).format(), QImage::Format_ARGB32);
  EXPECT_TRUE(StoredPixels(QStringLiteral("1099")).isNull());
  EXPECT_TRUE(StoredPixels(QStringLiteral("../1708")).isNull());
}

// Each icon beside one made as the files would make it: the same sizes, and the same
// pixels at each, at sizes in between and in both modes.
void ExpectSameIcon(const QIcon& ours, const QIcon& files, const QList<QSize>& asked) {
  for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
    SCOPED_TRACE(mode == QIcon::Normal ? "normal" : "disabled");
    EXPECT_EQ(ours.availableSizes(mode), files.availableSizes(mode));
    for (const QSize& size : asked) {
      SCOPED_TRACE(size.width());
      EXPECT_EQ(ours.pixmap(size, mode).toImage(), files.pixmap(size, mode).toImage());
    }
  }
}

TEST(StoredPixels, IconsOfThemDrawWhatIconsOfTheFilesDraw) {
  shell::qt::BitmapStore store;
  for (int id = kToolbarFirst; id <= kToolbarLast; ++id) {
    SCOPED_TRACE(id);
    const auto catalogued = resources::BitmapSize(id);
    ASSERT_TRUE(catalogued.has_value());
    const QSize natural(catalogued->first, catalogued->second);
    QIcon files;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      files.addFile(BitmapFile(id, 1), natural, mode);
      files.addFile(BitmapFile(id, 2), natural * 2, mode);
    }
    ExpectSameIcon(store.Icon(id), files, {natural, natural * 2, QSize(30, 16), QSize(60, 33)});
  }
  // The icon's files, in the order the folder lists them, each told its size.
  QIcon files;
  const QDir folder(QStringLiteral(":/qf/bitmaps"));
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (!name.startsWith(QLatin1String("420_"))) continue;
    const int side = QStringView(name).sliced(4, name.size() - 8).toInt();
    files.addFile(folder.filePath(name), QSize(side, side));
  }
  ExpectSameIcon(shell::qt::ApplicationIcon(), files, {QSize(16, 16), QSize(22, 22), QSize(48, 48), QSize(100, 100), QSize(256, 256)});
}

}  // namespace
}  // namespace qf::test
