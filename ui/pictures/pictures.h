#pragma once

#include <QIcon>
#include <QImage>

#include "decoders.h"

namespace pictures {

// The pictures built into the program, one shared copy each; a
// QGuiApplication must exist. The title picture is painted straight from the
// program's read-only data; the JPEGs are decoded on first use.
const QImage& TitlePicture();
const QImage& PageBackground();
const QImage& ResultsPicture();

// The program icon, from its images of every size in kIconSizes.
QIcon MainIcon();

}  // namespace pictures
