#include "shell/qt/native_window_watch.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstring>

namespace qf::shell::qt {
namespace {

// The X protocol's DestroyNotify as the xcb platform hands it over (32 bytes, of which
// these come first); the code's top bit marks an event another client sent.
struct DestroyNotice {
  uint8_t code;
  uint8_t unused;
  uint16_t sequence;
  uint32_t event;
  uint32_t window;
};
constexpr uint8_t kDestroyNotify = 17;
constexpr uint8_t kSentByClient = 0x80;

}  // namespace

NativeWindowWatch::NativeWindowWatch(QWidget* window, std::function<void()> gone)
    : window_(window), gone_(std::move(gone)) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowWatch::~NativeWindowWatch() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool NativeWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (reported_ || !message || eventType != "xcb_generic_event_t" || !window_) return false;
  DestroyNotice notice;
  std::memcpy(&notice, message, sizeof notice);
  if ((notice.code & ~kSentByClient) != kDestroyNotify) return false;
  const WId own = window_->internalWinId();
  if (own == 0 || notice.window != uint32_t(own)) return false;
  reported_ = true;
  // Qt itself still has to hear of it; the reader ends after this event is handled.
  QMetaObject::invokeMethod(QCoreApplication::instance(), gone_, Qt::QueuedConnection);
  return false;
}

}  // namespace qf::shell::qt
