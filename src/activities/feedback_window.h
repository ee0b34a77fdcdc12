#pragma once

#include "shell/podium_window.h"

class QMovie;
class QTimer;

// Emoticon feedback: a random happy or sad picture in the middle of the
// screen for five seconds, see-through around the figure. A GIF plays
// animated over its green key; any other picture is shown with its alpha.
class FeedbackWindow : public PodiumWindow {
    Q_OBJECT
public:
    FeedbackWindow();

    // A happy or a sad picture; a window already up is only brought to the
    // front, with the picture it shows.
    void showFeedback(bool good);

    // Closes the window five seconds after each show.
    QTimer *hideTimer = nullptr;
    void hidePicture();

    // The file on show, empty when none.
    QString shownFile() const { return shownFile_; }

protected:
    // Picks and shows a picture at every show; showing the window while it
    // is up only raises it.
    void onShow() override;
    void hideEvent(QHideEvent *event) override;

private:
    void showAnimated(const QString &path);
    void showStill(const QImage &picture);
    void showMovieFrame();
    void showNothing();
    void stopMovie();

    QMovie *movie_ = nullptr;
    QString shownFile_;
    bool placed_ = false;
    bool good_ = false;
};
