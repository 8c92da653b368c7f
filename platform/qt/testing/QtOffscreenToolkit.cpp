// The Qt toolkit on Qt's offscreen platform, configured with one screen of the size the test asks for.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "QtInternal.h"
#include "testing/OffscreenToolkit.h"

namespace {
void SilenceMaskWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // The offscreen platform cannot shape or raise windows; the tests check regions and stacking themselves.
  if (message.contains("does not support setting window masks") || message.contains("does not support raise()")) {
    return;
  }
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
}  // namespace

bool InitializeToolkitOffscreen(int widthPx, int heightPx, int logicalDpi, int devicePixelRatio) {
  const QString config = QDir::temp().filePath(QString("pokoracer-offscreen-%1.json").arg(getpid()));
  FILE* file = std::fopen(config.toLocal8Bit().constData(), "w");
  if (file == nullptr) return false;
  std::fprintf(file,
               "{\"synchronousWindowSystemEvents\": false, \"windowFrameMargins\": false, \"screens\": [{\"name\": "
               "\"S\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, \"logicalDpi\": %d, \"logicalBaseDpi\": "
               "96, \"dpr\": %d}]}",
               widthPx, heightPx, logicalDpi, devicePixelRatio);
  std::fclose(file);
  const QByteArray platform = "offscreen:configfile=" + config.toLocal8Bit();
  setenv("QT_QPA_PLATFORM", platform.constData(), 1);
  qInstallMessageHandler(SilenceMaskWarnings);
  static int argc = 1;
  static char name[] = "pokoracer-tests";
  static char* argv[] = {name, nullptr};
  CreateApplication(argc, argv);
  std::remove(config.toLocal8Bit().constData());
  FinishToolkitStartup();
  return true;
}
