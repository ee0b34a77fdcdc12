#pragma once

#include <QImage>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <array>
#include <optional>

// The random roll call's draw over the class list: first a group, with no
// group repeated within a cycle, then a name of that group, with no name
// repeated until every name has been called.
//
// The list's group header lines are exactly "第一组", "第二组" and "第三组"
// (no trimming); a draw for an English Podium also takes "Group 1", "Group 2"
// and "Group 3", which is how an English list is written. Every other line is a name of the group whose header stands
// nearest above it, blank lines included; lines above any header belong to
// group 1. A group without names is passed over, and a group whose names
// have all been called in this round is passed over until the round ends,
// so any list serves every one of its names once per round.
class RollCallDraw {
public:
    struct Call {
        int group = 0; // 1..3
        int line = 0;  // index into the list
    };

    explicit RollCallDraw(bool englishHeaders = false) : englishHeaders_(englishHeaders) {}

    // Draws the next group and name from the list as it is now. Nothing
    // when the list holds no name at all.
    std::optional<Call> next(const QStringList &lines);

    // The names of each group, as line indexes.
    static std::array<QList<int>, 3> groupLines(const QStringList &lines, bool englishHeaders = false);
    // Group number of a header line, 0 for any other line.
    static int headerGroup(const QString &line, bool englishHeaders = false);

    // Groups drawn in the current cycle.
    const QSet<int> &usedGroups() const { return cmbox2; }
    // Lines called since the list was last used up.
    const QSet<int> &usedNames() const { return usedNames_; }

private:
    bool englishHeaders_;
    QSet<int> cmbox2;
    QSet<int> usedNames_;
};

// Where the name stands in the roll call window: 350 pixels left of the
// primary screen's centre line and 100 above its middle.
QPoint rollCallNamePosition(const QSize &screen);

// The roll call window's whole look: `name` in bold navy letters 267 pixels
// high at `position`, everything else fully transparent (and so see-through
// and click-through).
QImage renderRollCallName(const QString &name, const QSize &windowSize, const QPoint &position);
