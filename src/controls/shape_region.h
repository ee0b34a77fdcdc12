#pragma once

#include <QImage>
#include <QRegion>

// Cutting a window to the outline of a picture by a key colour: every pixel
// of the key colour is a hole, every other pixel stays.

// A picture made ready for cutting: opaque pixels only, and the key colour.
struct KeyedBitmap {
    QImage bitmap; // Format_RGB32, the picture's own size
    QRgb key = 0;  // compared on red, green and blue only
};

// A picture with an alpha channel is laid over black first, so its fully
// transparent pixels turn black. An indexed picture with exactly one fully
// transparent colour keeps its colours and that colour becomes the key;
// otherwise the key is the colour of the lower-left pixel.
KeyedBitmap keyedBitmapOf(const QImage &picture);

// The pixels of `bitmap` whose colour differs from `key` (low 24 bits), as
// one rectangle per horizontal run, with rows of identical runs merged. An
// empty region when no pixel is kept.
QRegion bitmapToRegion(const QImage &bitmap, QRgb key);

// Both steps: the region a window takes from its picture.
QRegion shapeRegionOf(const QImage &picture);
