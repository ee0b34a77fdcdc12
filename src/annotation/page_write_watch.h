#pragma once

#include <QRect>

// Told of each area of the picture just before the engine writes there, so
// that what was there can be kept (the undo history keeps only what a step
// changes, and needs the old pixels of exactly those areas).
class PageWriteWatch {
public:
    virtual void aboutToWrite(const QRect &area) = 0;

protected:
    ~PageWriteWatch() = default;
};
