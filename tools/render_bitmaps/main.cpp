// render_bitmaps: the build's artwork renderer.
//   render_bitmaps render LIST SVG_FOLDER OUT_FOLDER FONT_FOLDER
//   render_bitmaps sheet LIST PNG_FOLDER OUT_PNG FONT_FOLDER
//   render_bitmaps preview SVG WIDTH HEIGHT SCALE OUT_PNG FONT_FOLDER
//   render_bitmaps pixels PNG_FOLDER OUT_FOLDER PNG_NAME...
// `preview` draws one source enlarged (SCALE times its size), for looking at details.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include "resources/bitmap_list.h"
#include "tools/render_bitmaps/contact_sheet.h"
#include "tools/render_bitmaps/fonts.h"
#include "tools/render_bitmaps/render_all.h"
#include "tools/render_bitmaps/store_pixels.h"
#include "tools/render_bitmaps/svg_render.h"

namespace {

using qf::resources::BitmapLine;

// Prints the message to standard error with the tool's prefix and returns 1, so each caller can
// return its result directly as the exit status.
int Fail(const QString& message) {
  std::fprintf(stderr, "render_bitmaps: %s\n", qPrintable(message));
  return 1;
}

// Reads the whole list file and parses it; on success replaces *lines, otherwise leaves them
// untouched and puts the path and the parser's reason in *error.
bool ReadList(const QString& path, std::vector<BitmapLine>* lines, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = path + QStringLiteral(": cannot read");
    return false;
  }
  const QByteArray text = file.readAll();
  std::string why;
  auto parsed = qf::resources::ParseBitmapList(std::string_view(text.data(), text.size()), &why);
  if (!parsed) {
    *error = path + QStringLiteral(": ") + QString::fromStdString(why);
    return false;
  }
  *lines = std::move(*parsed);
  return true;
}

// args holds LIST, SVG_FOLDER and OUT_FOLDER, since main has already removed the command name and
// the font folder; RenderAll runs only if the list parsed, and error carries whichever step
// failed.
int Render(const QStringList& args) {
  std::vector<BitmapLine> lines;
  QString error;
  if (!ReadList(args[0], &lines, &error) || !qf::tools::RenderAll(lines, args[1], args[2], &error))
    return Fail(error);
  return 0;
}

// A null sheet means failure with its reason in error; on success the written path is printed on
// standard output.
int Sheet(const QStringList& args) {
  std::vector<BitmapLine> lines;
  QString error;
  if (!ReadList(args[0], &lines, &error)) return Fail(error);
  QImage sheet = qf::tools::ContactSheet(lines, args[1], &error);
  if (sheet.isNull()) return Fail(error);
  if (!sheet.save(args[2], "PNG")) return Fail(args[2] + QStringLiteral(": cannot write"));
  std::printf("%s\n", qPrintable(args[2]));
  return 0;
}

// The source is drawn at WIDTH x HEIGHT times SCALE onto white, e.g. 48 32 4 gives a 192 x 128
// image; SCALE is limited to 1..64, and RenderSvg still requires the view box to have the
// proportions of WIDTH:HEIGHT.
int Preview(const QStringList& args) {
  bool ok[3];
  const int width = args[1].toInt(&ok[0]), height = args[2].toInt(&ok[1]);
  const int scale = args[3].toInt(&ok[2]);
  if (!ok[0] || !ok[1] || !ok[2] || width < 1 || height < 1 || scale < 1 || scale > 64)
    return Fail(QStringLiteral("preview needs WIDTH HEIGHT SCALE as positive numbers"));
  QString error;
  QImage image =
      qf::tools::RenderSvg(args[0], QSize(width * scale, height * scale), false, &error);
  if (image.isNull()) return Fail(error);
  if (!image.save(args[4], "PNG")) return Fail(args[4] + QStringLiteral(": cannot write"));
  return 0;
}

// A command is chosen only when exactly argumentCount arguments follow its name.
struct Command {
  const char* name;
  int argumentCount;  // including the font folder, always last
  int (*run)(const QStringList&);
};

constexpr Command kCommands[] = {
    {"render", 4, Render},
    {"sheet", 4, Sheet},
    {"preview", 6, Preview},
};

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting need a GUI application, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // mid(1) drops the program's own path, leaving the command name first.
  QStringList args = app.arguments().mid(1);
  // Decoding needs no fonts, and takes any number of files.
  if (args.size() >= 3 && args[0] == QLatin1String("pixels")) {
    QString error;
    // Everything after OUT_FOLDER is a PNG name; with exactly three arguments the list is empty
    // and StorePixels only creates the folder.
    return qf::tools::StorePixels(args[1], args[2], args.mid(3), &error) ? 0 : Fail(error);
  }
  for (const Command& command : kCommands) {
    if (args.size() != command.argumentCount + 1 || args[0] != QLatin1String(command.name))
      continue;
    // Dropping the name and then the last argument leaves just what run indexes, e.g. "preview
    // a.svg 48 32 4 out.png fonts" becomes a.svg 48 32 4 out.png.
    args.removeFirst();
    // The count of loaded fonts is ignored, so an empty or missing font folder does not stop the
    // command.
    qf::tools::LoadFonts(args.takeLast());
    return command.run(args);
  }
  // Reached when no command name and argument count matched, including a pixels call with fewer
  // than three arguments.
  return Fail(QStringLiteral(
      "usage: render_bitmaps render LIST SVG_FOLDER OUT_FOLDER FONT_FOLDER\n"
      "       render_bitmaps sheet LIST PNG_FOLDER OUT_PNG FONT_FOLDER\n"
      "       render_bitmaps preview SVG WIDTH HEIGHT SCALE OUT_PNG FONT_FOLDER\n"
      "       render_bitmaps pixels PNG_FOLDER OUT_FOLDER PNG_NAME..."));
}
