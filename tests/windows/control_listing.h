#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QRect>

class TZentu;
class QWidget;

// [x, y, width, height]
QJsonArray RectJson(const QRect& r);

// The rectangle of the screen pixels that a rectangle of device-independent
// pixels covers at a device pixel ratio: every pixel it touches.
QRect DeviceRect(const QRect& logical, qreal ratio);

// A control's rectangle in the window's client area, in device-independent pixels.
QRect RectInWindow(const QWidget& window, const QWidget& control);

// The built window as a driver outside the program needs it: the caption to
// find it by, its device pixel ratio, every named control with its page (0
// for the footer) and its rectangle (device-independent and screen pixels),
// the fixed controls' names by role and each question's controls.
QJsonObject ControlListing(const TZentu& window);
