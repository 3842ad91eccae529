/*
 * Draws SVG resources as widgets. Both constructors register the compiled-in resources before
 * loading a picture, and the paint handlers then scale it to the widget's current size. Mouse
 * events on the button only record state and request a repaint; the drawing itself reads that
 * state.
 */
#include "picture_widgets.h"

#include <QPainter>
#include <QPainterPath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResourcesOnce() { Q_INIT_RESOURCE(taskmanager); }

namespace lorvik::taskmanager {

void initTaskManagerResources() {
  // The static initialiser runs once, so repeated calls cost nothing.
  static const bool done = (initResourcesOnce(), true);
  (void)done;
}

SvgPicture::SvgPicture(const QString& resource, QWidget* parent) : QWidget(parent) {
  initTaskManagerResources();
  renderer_.load(resource);
  // Clicks pass through to whatever lies beneath the picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderer_.render(&painter, QRectF(rect()));
}

PictureButton::PictureButton(const QString& resource, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent) {
  initTaskManagerResources();
  renderer_.load(resource);
  setToolTip(toolTip);
  setAccessibleName(toolTip);
  setCursor(Qt::PointingHandCursor);
  // Reachable by Tab, but a click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
}

QSize PictureButton::sizeHint() const { return renderer_.defaultSize(); }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF area(rect());
  // Only the picture shifts; the glow below uses the unshifted rectangle.
  if (isDown()) area.translate(1, 1);
  if (hovered_ || isDown() || hasFocus()) {
    QPainterPath glow;
    glow.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    painter.fillPath(glow, QColor(255, 255, 255, isDown() ? 90 : 55));
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawPath(glow);
  }
  renderer_.render(&painter, area);
}

void PictureButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace lorvik::taskmanager
