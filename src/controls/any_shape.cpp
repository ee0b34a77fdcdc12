#include "controls/any_shape.h"

#include "controls/shape_region.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

AnyShape::AnyShape(QWidget *form) : QObject(form), form_(form) {}

void AnyShape::applyShape()
{
    if (imageFileName_.isEmpty() && !image_)
        return;
    if (!form_->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // Changing a window's flags unmaps it; put it back as it was.
        const bool wasVisible = form_->isVisible();
        form_->setWindowFlag(Qt::FramelessWindowHint);
        if (wasVisible)
            form_->show();
    }
    QImage picture;
    if (image_ && !image_->pixmap().isNull())
        picture = image_->pixmap().toImage();
    else if (!imageFileName_.isEmpty() && QFileInfo::exists(imageFileName_))
        picture = QImage(imageFileName_);
    // Rebuilt from the picture every time, so calling again gives the same
    // shape, and a picture that is all key colour gives back the rectangle.
    const QRegion region = shapeRegionOf(picture);
    if (region.isEmpty())
        form_->clearMask();
    else
        form_->setMask(region);
}
