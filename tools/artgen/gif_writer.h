#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// A small writer of animated GIF files (Qt reads GIFs but cannot write them).
// All frames share one palette of up to 256 colours, picked by median cut;
// `exact` colours are kept exactly and no other colour is ever mapped onto
// them, so a key colour stays a key colour.

struct GifFrame {
    QImage image; // any format; pixels with alpha below 128 count as transparent
    int delayMs = 100;
};

struct GifOptions {
    // Colours kept exactly in the palette.
    QList<QRgb> exact;
    // With a value: transparent pixels get their own palette entry of this
    // colour, marked transparent, and each frame is cleared before the next.
    // Without: the frames must be opaque.
    std::optional<QRgb> transparentAs;
    bool loop = true;
};

// Writes the file and checks it by reading it back; returns an empty string
// on success, else why it failed.
QString writeAnimatedGif(const QString &path, const QList<GifFrame> &frames, const GifOptions &options);
