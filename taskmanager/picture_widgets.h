// Two small widgets that show the program's SVG pictures: a background picture and a flat
// picture button (the picture carries the button's caption).
#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>
#include <QWidget>

namespace lorvik::taskmanager {

// A picture filling the widget; it takes no input.
class SvgPicture : public QWidget {
  Q_OBJECT
 public:
  explicit SvgPicture(const QString& resource, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

// A flat button showing a picture: lit when the mouse is over it, shifted by a pixel while
// pressed.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  PictureButton(const QString& resource, const QString& toolTip, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSvgRenderer renderer_;
  bool hovered_ = false;
};

// Makes the compiled-in pictures available; the library calls it before it needs them.
void initTaskManagerResources();

}  // namespace lorvik::taskmanager
