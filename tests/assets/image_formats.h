#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>

// Readers of the headers of our picture files, written for the tests from the
// file formats themselves, independent of the decoders under test.

struct JpegHeaders {
    bool jfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnits = -1;
    int xDensity = 0;
    int yDensity = 0;
    int frameMarker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0;
    int width = 0;
    int height = 0;
    QList<int> sampling;  // per component: horizontal factor * 16 + vertical
};

// Walks the markers from SOI up to the start of the scan.
JpegHeaders ReadJpegHeaders(QByteArrayView data);

struct IconImage {
    int width = 0;  // from the directory
    int height = 0;
    int bitCount = 0;
    int headerWidth = 0;   // from the BITMAPINFOHEADER
    int headerHeight = 0;  // twice the image height: colour rows and mask rows
    int compression = -1;
    bool maskMatchesAlpha = false;  // AND bit set exactly where alpha is 0
    QImage image;                   // the BGRA rows as ARGB32
};

// The images of an ICO file in directory order; empty when malformed.
QList<IconImage> ReadIco(QByteArrayView data);
