// Prints how wide the page faces set a line, as the reader sets them: run by
// page_faces_test.cpp under fonts of its choosing.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cstdio>

#include "shell/qt/page_fonts.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qf::shell::qt::PageFonts fonts;
  fonts.SetPageHeight(qf::shell::qt::kDefaultPageFontHeight);
  const QString line = QStringLiteral("The lamps of Glimmerdeep burn low.");
  std::printf("%.3f %.3f\n", QFontMetricsF(fonts.light).horizontalAdvance(line),
              QFontMetricsF(fonts.bold).horizontalAdvance(line));
  return 0;
}
