/*
 * Keeps the thickness of two bands. vertical_ picks the one that wheel and uncover steps change,
 * and the band and hole rectangles are worked out from it on request.
 */
#include "covers/spotlight_bands.h"

void SpotlightBands::reset(int verticalWidth, int horizontalHeight)
{
    verticalWidth_ = verticalWidth;
    horizontalHeight_ = horizontalHeight;
    vertical_ = false;
    uncovering_ = false;
}

void SpotlightBands::wheelDown(const QSize &screen)
{
    uncovering_ = false;
    int &shown = vertical_ ? verticalWidth_ : horizontalHeight_;
    // Checked before the step, so the band can end up to 9 pixels beyond the screen: on a height
    // of 1080, 1073 grows to 1083.
    if (shown < limit(screen))
        shown += kStep;
}

void SpotlightBands::wheelUp()
{
    int &shown = vertical_ ? verticalWidth_ : horizontalHeight_;
    // From 73 the band shrinks to 13 and then to 3, where the outline leaves hole() empty.
    if (shown > kStep)
        shown -= kStep;
}

bool SpotlightBands::uncoverStep(const QSize &screen)
{
    int &shown = vertical_ ? verticalWidth_ : horizontalHeight_;
    if (shown < limit(screen)) {
        shown += kStep;
        return true;
    }
    uncovering_ = false;
    return false;
}

QRect SpotlightBands::band(const QSize &screen) const
{
    return vertical_ ? QRect(0, 0, verticalWidth_, screen.height()) : QRect(0, 0, screen.width(), horizontalHeight_);
}

QRect SpotlightBands::hole(const QSize &screen) const
{
    return band(screen).adjusted(kOutline, kOutline, -kOutline, -kOutline);
}
