#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// Cuts its form's window to the outline of a picture: the pixels of the
// picture's key colour (see controls/shape_region.h) become holes that are
// neither drawn nor hit by the mouse. Placed on a form (its owner); the
// picture is the linked image control's, else the file imageFileName.
class AnyShape : public QObject {
    Q_OBJECT
public:
    explicit AnyShape(QWidget *form);

    QString imageFileName() const { return imageFileName_; }
    void setImageFileName(const QString &fileName) { imageFileName_ = fileName; }
    // An image control on the same form, or null.
    QLabel *image() const { return image_; }
    void setImage(QLabel *image) { image_ = image; }

    // Shapes the form from the picture as it is now, replacing any earlier
    // shape. Does nothing when neither a file name nor an image is set. With
    // no usable picture, or one of only key colour, the form becomes a full
    // rectangle again. The form loses its frame, so its window and client
    // coordinates coincide.
    void applyShape();

private:
    QWidget *form_;
    QString imageFileName_;
    QLabel *image_ = nullptr;
};
