#pragma once

#include <QFont>

// Chinese text must come out in a Chinese face on every machine. A bare
// "宋体" or "黑体" resolves to a Latin face on Linux whose Chinese glyphs are
// then picked by the locale (the Japanese variant under LANG=C), so the
// families are always pinned: the Windows face first, then the faces Debian
// ships.

// The Song (serif) face, as "宋体" asks for.
QFont songFont();
// The Hei (sans) face, as "黑体" asks for.
QFont heiFont();
// A sans CJK face behind a given first family (the interface face, say), for
// text whose Latin letters should keep that family's look.
QFont cjkBehind(const QString &firstFamily);
