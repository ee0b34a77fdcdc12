#pragma once

#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>

// Pictures that are see-through where they show a key colour: the group
// characters on white, the animated feedback pictures on green. A picture's
// own transparent pixels show the key colour too, so they are holes as well.

// The picture laid over the key colour, without alpha.
QImage laidOverKey(const QImage &picture, QRgb key);
// The picture with every pixel of the key colour made fully transparent.
QImage keyedOut(const QImage &picture, QRgb key);

// All frames of an animated picture, each with the shape that is left when
// its key-coloured pixels are cut away. Shapes are cut once, here, so that
// showing a frame costs no more than handing its shape to the window.
struct CutFrames {
    QList<QImage> frames; // laid over the key, premultiplied for painting
    QList<QRegion> shapes;
    QList<int> delays; // ms before the next frame
    bool isEmpty() const { return frames.isEmpty(); }
};

// Reads every frame of the file, or its first `maxFrames` (empty when it
// cannot be read).
CutFrames readCutFrames(const QString &path, QRgb key, qsizetype maxFrames = 1000);
