#pragma once

#include <QImage>
#include <QString>

// Pictures are rendered at build time twice from their drawings: at their
// size ("name.png") and at twice it ("name@2x.png"). On a screen of high
// pixel density (150 %, 200 %) Podium shows the dense one, drawn at the
// same size on the screen, so the art stays sharp rather than enlarged.

// The density of the densest screen: the picture a window loads must be
// sharp on whichever screen it stands.
qreal artDensity();

// A picture by its file (a full path of the 1x file). On a dense screen the
// "@2x" file when there is one, with its device pixel ratio set, so that its
// size in the program's coordinates stays that of the 1x picture. A null
// image when neither can be read.
QImage loadArtPicture(const QString &path);
// The same with the density given (tests).
QImage loadArtPicture(const QString &path, qreal density);

// The file a density picks.
QString artPictureFile(const QString &path, qreal density);
