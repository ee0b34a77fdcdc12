#pragma once

#include <QString>

#include <optional>

// The seconds a countdown starts from when the teacher leaves the box
// untouched or cancels it.
inline constexpr int kCountdownDefaultSeconds = 300;

// The seconds typed into the countdown's box: a whole number in the range
// of a 32-bit integer, optionally signed, with spaces around it. Anything
// else (letters, "1e9", "2.5", an empty box, a number too big for that
// range) gives kCountdownDefaultSeconds. Zero and negative numbers are
// taken as they are: such a countdown runs on into negative numbers.
qint64 countdownStartSeconds(const QString &typed);

// The sliding panel's next top: 3 pixels lower while its top is still above
// `screenBottom` (one past the screen's last row); nothing once it has left
// the screen, which is when the bell rings.
std::optional<int> countdownSlideStep(int top, int screenBottom);
