#pragma once
// The page's own kinds of child widget: a button the reader draws itself, and an edit box
// whose keys the reader sees first.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVariant>
#include <functional>

#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/event_target.h"
#include "shell/qt/page_fonts.h"

namespace qf::shell::qt {

// Every page widget tells the id of the control it serves now as its "controlId"
// property, invalid while it is kept for the next page's control. A member read through a
// declared property: the id changes at every page turn, where a dynamic property would be
// looked up by name each time.
class ServedId {
public:
  void Serve(int id) { id_ = id; }
  QVariant value() const { return id_ < 0 ? QVariant() : QVariant(id_); }

private:
  int id_ = -1;
};

// A push button of a built-in page (the window system's look), with the page's focus
// ring: a style shows the focus only after a Tab in the window, and faintly.
class PagePushButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QVariant controlId READ controlId)
public:
  using QPushButton::QPushButton;
  QVariant controlId() const { return served.value(); }
  ServedId served;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The sound page's check box, drawn as the page's text buttons are: black on the white
// page in the page's own face, its box outlined in black; the whole of it takes a click.
class PageCheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(QVariant controlId READ controlId)
public:
  using QCheckBox::QCheckBox;
  QVariant controlId() const { return served.value(); }
  ServedId served;
  // Where the box is drawn.
  QRect BoxRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

// Text and picture buttons: the reader draws them (OnDrawItem) whenever Qt paints them.
// A text button has a one-pixel black border outside the area the reader draws in.
class OwnerDrawnButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QVariant controlId READ controlId)
public:
  OwnerDrawnButton(int id, bool bordered, const EventTarget& target, const PageFonts& fonts,
                   BitmapStore& bitmaps, QWidget* parent);
  int id() const { return id_; }
  bool bordered() const { return bordered_; }
  // The same widget serving another control of the next page.
  void Reuse(int id, bool bordered);
  // The picture a picture button shows (its resource id).
  void SetPicture(int resourceId) { picture_ = resourceId; }
  // The reader moved the focus here (Tab, a click), rather than the window system.
  bool focusChosen() const { return focusChosen_; }
  QVariant controlId() const { return served.value(); }
  ServedId served;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool CoveredByPicture(const QPainter& painter) const;

  int id_;
  bool bordered_;
  int picture_ = -1;
  bool focusChosen_ = false;
  const EventTarget& target_;
  const PageFonts& fonts_;
  BitmapStore& bitmaps_;
};

// A single-line edit box. Tab, Enter, Up and Down are offered to the reader before the
// box sees them; the ones it takes go no further.
class PageEditBox : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QVariant controlId READ controlId)
public:
  PageEditBox(int id, const EventTarget& target, QWidget* parent);
  int id() const { return id_; }
  // The same widget serving the next page's edit box: empty, enabled, with no history.
  void Reuse(int id);
  QVariant controlId() const { return served.value(); }
  ServedId served;

protected:
  bool event(QEvent* event) override;  // Tab never reaches keyPressEvent
  void paintEvent(QPaintEvent* event) override;

private:
  int id_;
  const EventTarget& target_;
};

}  // namespace qf::shell::qt
