#include "platform/pointer_trail.h"

// Windows keeps a history of the mouse's moves of its own
// (GetMouseMovePointsEx) from which merged moves could be filled in; until
// it is read, nothing is reported missed.
namespace platform {

struct PointerTrail::Native {};

PointerTrail::PointerTrail() : native_(std::make_unique<Native>()) {}

PointerTrail::~PointerTrail() = default;

void PointerTrail::setRecording(bool) {}

QList<QPointF> PointerTrail::missedBefore(const QMouseEvent &)
{
    return {};
}

} // namespace platform
