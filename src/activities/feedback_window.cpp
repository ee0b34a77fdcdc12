#include "activities/feedback_window.h"

#include "activities/feedback_pictures.h"
#include "activities/keyed_frames.h"
#include "shell/error_report.h"
#include "shell/file_errors.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QGuiApplication>
#include <QMovie>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

namespace {
// The see-through colour of animated pictures: what their transparent
// pixels show, and what the window cuts away.
constexpr QRgb kGreenKey = 0xFF008000u;
} // namespace

FeedbackWindow::FeedbackWindow() : PodiumWindow(windowRole::kFeedback, Qt::Window | Qt::FramelessWindowHint)
{
    // The native window needs its alpha channel from the start: stills are
    // shown with theirs.
    setAttribute(Qt::WA_TranslucentBackground);
    hideTimer = new QTimer(this);
    hideTimer->setInterval(5000);
    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, &FeedbackWindow::hidePicture);
}

void FeedbackWindow::showFeedback(bool good)
{
    good_ = good;
    showOrRaise();
}

// Hidden, not closed, so the native window is kept for the next picture.
void FeedbackWindow::hidePicture()
{
    hide();
}

void FeedbackWindow::onShow()
{
    raise();
    const QString folder = feedbackFolder(good_);
    const QStringList names = listFeedbackPictures(folder);
    if (names.isEmpty()) {
        // No picture to pick: nothing is shown and nothing is reported.
        stopMovie();
        showNothing();
        QTimer::singleShot(0, this, &QWidget::hide);
        return;
    }
    const QString name = names.at(pickPicture(names.size()));
    const QString path = folder + name;
    try {
        const QImage first = readFeedbackPicture(path);
        stopMovie();
        if (showsAnimated(name))
            showAnimated(path);
        else
            showStill(first);
        shownFile_ = path;
    } catch (const FileReadError &error) {
        // The window stays with what it showed before; the box comes once
        // the show is done.
        const bool nothingShown = shownFile_.isEmpty();
        if (nothingShown) {
            // Nothing shown before either: an empty window would only stand
            // in the way of the next show. It goes before the box comes, so
            // that the window manager's choice of the next window to focus
            // cannot take the keyboard from the box.
            showNothing();
            QTimer::singleShot(0, this, &QWidget::hide);
        }
        const std::string message = error.what();
        QTimer::singleShot(0, this, [message] { reportErrorsOf([&] { throw std::runtime_error(message); }); });
        if (nothingShown)
            return;
    }
    if (!placed_ && !shownFile_.isEmpty()) {
        // Centred once, by the first picture's size; later pictures keep the
        // corner whatever their size.
        const QRect area = toolbarScreen()->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        placed_ = true;
    }
    setWindowOwner(this, nullptr);
    // Every picture stands for the full five seconds after its show.
    hideTimer->start();
}

void FeedbackWindow::showAnimated(const QString &path)
{
    movie_ = new QMovie(path, QByteArray(), this);
    movie_->setCacheMode(QMovie::CacheNone);
    connect(movie_, &QMovie::frameChanged, this, &FeedbackWindow::showMovieFrame);
    movie_->start();
    showMovieFrame();
}

void FeedbackWindow::showMovieFrame()
{
    if (!movie_)
        return;
    const QImage frame = movie_->currentImage();
    if (!frame.isNull())
        applyAlphaSkin(this, keyedOut(frame, kGreenKey));
}

void FeedbackWindow::showStill(const QImage &picture)
{
    applyAlphaSkin(this, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void FeedbackWindow::showNothing()
{
    // An empty mask would mean no mask: a shape outside the window leaves
    // nothing of it to see or to click.
    setMask(QRegion(-1, -1, 1, 1));
}

void FeedbackWindow::stopMovie()
{
    if (!movie_)
        return;
    movie_->stop();
    movie_->deleteLater();
    movie_ = nullptr;
}

void FeedbackWindow::hideEvent(QHideEvent *event)
{
    PodiumWindow::hideEvent(event);
    // Nothing plays unseen.
    if (movie_)
        movie_->setPaused(true);
}
