#pragma once
// A window destroyed by the window system itself (another program destroying it, not the
// reader closing it) leaves Qt with a widget whose native window is gone: nothing closes
// it, and the program would run on with no window. This watches the X server's notices
// and reports the one for the window it is given.
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qf::shell::qt {

class NativeWindowWatch : public QAbstractNativeEventFilter {
public:
  // `gone` runs, on the event loop, once `window`'s native window has been destroyed.
  NativeWindowWatch(QWidget* window, std::function<void()> gone);
  ~NativeWindowWatch() override;
  NativeWindowWatch(const NativeWindowWatch&) = delete;
  NativeWindowWatch& operator=(const NativeWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  QPointer<QWidget> window_;
  std::function<void()> gone_;
  bool reported_ = false;
};

}  // namespace qf::shell::qt
