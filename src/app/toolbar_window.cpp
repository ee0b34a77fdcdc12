#include "app/toolbar_window.h"

#include "activities/countdown_window.h"
#include "activities/feedback_window.h"
#include "activities/group_competition.h"
#include "activities/group_sprite_window.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/annotation_session.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/whiteboard_window.h"
#include "app/exit_confirmation_window.h"
#include "app/launchers.h"
#include "app/speech_check.h"
#include "app/window_set.h"
#include "controls/picture_drag.h"
#include "covers/blank_screen_window.h"
#include "covers/spotlight_window.h"
#include "platform/stay_on_top.h"
#include "pointer/pointer_choice.h"
#include "pointer/pointer_window.h"
#include "pointer/settings_dialog.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/screens.h"
#include "shell/settings_file.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_roles.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

struct ButtonSpec {
    FlatButton *ToolbarWindow::*member;
    const char *name;
    QRect geometry;
    const char16_t *hint;
    void (ToolbarWindow::*click)();
};

// Button places match the icons in the toolbar pictures; hover picture N
// belongs to the N-th button of this table.
const ButtonSpec kButtons[] = {
    {&ToolbarWindow::pointerButton, "jb_sbtn", {55, 51, 32, 32}, u"教鞭", &ToolbarWindow::togglePointer},
    {&ToolbarWindow::drawingButton, "ht_sbtn", {87, 52, 32, 32}, u"画图", &ToolbarWindow::openDrawingPalette},
    {&ToolbarWindow::happyButton, "bq_sbtn", {37, 86, 38, 32}, u"开心表情", &ToolbarWindow::giveHappyFeedback},
    {&ToolbarWindow::rollCallButton, "dm_sbtn", {81, 83, 32, 32}, u"随机抽查", &ToolbarWindow::callName},
    {&ToolbarWindow::countdownButton, "dj_sbtn", {49, 116, 32, 32}, u"倒计时", &ToolbarWindow::openCountdown},
    {&ToolbarWindow::sadButton, "bq2_sbtn", {81, 117, 38, 32}, u"难过表情", &ToolbarWindow::giveSadFeedback},
    {&ToolbarWindow::whiteboardButton, "fd_sbtn", {5, 151, 30, 31}, u"白板", &ToolbarWindow::toggleWhiteboard},
    {&ToolbarWindow::readerButton, "SpeedButton1", {35, 153, 32, 32}, u"语音朗读", &ToolbarWindow::openTextReader},
    {&ToolbarWindow::mediaButton, "wb_sbtn", {67, 154, 27, 31}, u"外部媒体", &ToolbarWindow::openMedia},
    {&ToolbarWindow::blankScreenButton, "pmd_sbtn", {94, 150, 27, 31}, u"白屏", &ToolbarWindow::openBlankScreen},
    {&ToolbarWindow::spotlightButton, "tzd_sbtn", {2, 181, 32, 32}, u"探照灯", &ToolbarWindow::openSpotlight},
    {&ToolbarWindow::settingsButton, "set_sbtn", {32, 182, 32, 32}, u"设置", &ToolbarWindow::openSettings},
    {&ToolbarWindow::helpButton, "help_sbtn", {63, 182, 27, 31}, u"帮助", &ToolbarWindow::openHelp},
    {&ToolbarWindow::exitButton, "exit_sbtn", {89, 181, 32, 32}, u"退出", &ToolbarWindow::confirmExit},
};

QImage loadArt(const QString &name)
{
    const QImage image = loadArtPicture(appPath(QStringLiteral("art/toolbar/") + name + QStringLiteral(".png")));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

FlatButton::FlatButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setToolTip(hint);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit entered();
}

void FlatButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit left();
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // A click on a frameless tool window does not activate the program
        // on every desktop; the full toolbar should come up at once.
        window()->activateWindow();
    }
}

void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

ToolbarWindow::ToolbarWindow(WindowSet &windows) : PodiumWindow(windowRole::kToolbar, kOnTopToolFlags), windows_(windows)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Hints show while another application is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);

    fullPicture_ = loadArt(QStringLiteral("back_Image"));
    compactPicture_ = loadArt(QStringLiteral("back0_Image"));
    // The hover pictures are read when the mouse first reaches their
    // button: the first screen shows only the compact and the full picture.

    for (int i = 0; i < 14; ++i) {
        const ButtonSpec &spec = kButtons[i];
        auto *button =
            new FlatButton(this, QString::fromLatin1(spec.name), spec.geometry, QString::fromUtf16(spec.hint));
        this->*spec.member = button;
        connect(button, &FlatButton::clicked, this, spec.click);
        connect(button, &FlatButton::entered, this, [this, i] { applyAlphaSkin(this, hoverPicture(i)); });
        connect(button, &FlatButton::left, this, &ToolbarWindow::endHover);
    }

    // The whole picture is the handle (the buttons take their own presses).
    auto *drag = new PictureDrag(this, [](QPoint topLeft, QPoint mouse, QPoint origin) {
        // Across every screen: the toolbar can be dragged onto the projector.
        return snapDraggedWindow(topLeft + mouse - origin, wholeDesktopRect());
    });
    drag->setActivateOnPress(true);
    drag->watch(this);
}

void ToolbarWindow::initialize()
{
    applyAlphaSkin(this, compactPicture_);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            showFullLook();
        else
            showCompactLook();
    });
    // The first place is on the primary screen, whatever other screens
    // there are.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.left() + screen.width() - 150, screen.top() + screen.height() - 280);
    classMode_ = classModeOf(SettingsFile(settingsFilePath())
                                 .readString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs")));
    checkSpeechVoices();
}

QSize ToolbarWindow::largestSize() const
{
    // Compact while another program is active, full while Podium is.
    QSize largest =
        fullPicture_.deviceIndependentSize().toSize().expandedTo(compactPicture_.deviceIndependentSize().toSize());
    // The hover pictures are the full picture with one icon lit, drawn at
    // its size; those read so far are counted all the same.
    for (const QImage &hover : hoverPictures_)
        largest = largest.expandedTo(hover.deviceIndependentSize().toSize());
    return largest;
}

const QImage &ToolbarWindow::hoverPicture(int button)
{
    QImage &picture = hoverPictures_[button];
    if (picture.isNull())
        picture = loadArt(QStringLiteral("back_Image%1").arg(button + 1));
    return picture;
}

void ToolbarWindow::onShow()
{
    setWindowOwner(windows_.pointer(), this);
    // The group 1 character comes up with the toolbar, or to the front.
    if (GroupSpriteWindow *first = windows_.groupSprite(1))
        first->showOrRaise();
}

void ToolbarWindow::showFullLook()
{
    applyAlphaSkin(this, fullPicture_);
}

void ToolbarWindow::showCompactLook()
{
    applyAlphaSkin(this, compactPicture_);
}

void ToolbarWindow::endHover()
{
    applyAlphaSkin(this, fullPicture_);
}

void ToolbarWindow::closeEvent(QCloseEvent *event)
{
    // The main window closing ends the program.
    PodiumWindow::closeEvent(event);
    requestTerminate();
}

void ToolbarWindow::togglePointer()
{
    traceMark("toolbar: pointer button clicked");
    const SettingsValues settings{SettingsFile(settingsFilePath())};
    const QString kind = settings.readString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
    const QString doodleStyle =
        settings.readString(QStringLiteral("tuya"), QStringLiteral("mr"), QStringLiteral("竹子"));
    const QString cursorStyle =
        settings.readString(QStringLiteral("guangbiao"), QStringLiteral("mr"), QStringLiteral("大箭头"));

    PointerWindow *pointer = windows_.pointer();
    AnnotationSession &session = windows_.annotationSession();
    const PointerPress press = decidePointerPress(kind, doodleStyle, cursorStyle, pointer->cursorPointerActive);
    switch (press.action) {
    case PointerPress::Action::OpenDoodle:
        pointer->setPicture(press.picture);
        session.doodleActive = true;
        pointer->cursorPointerActive = false;
        if (AnnotationOverlayWindow *overlay = windows_.ensureOverlay())
            overlay->showOrRaise();
        break;
    case PointerPress::Action::CloseCursorPointer:
        pointer->cursorPointerActive = false;
        pointer->close();
        break;
    case PointerPress::Action::ShowCursorPointer:
        pointer->setPicture(press.picture);
        session.doodleActive = false;
        pointer->cursorPointerActive = true;
        pointer->showOrRaise();
        break;
    }
}

void ToolbarWindow::openDrawingPalette()
{
    if (DrawingPaletteWindow *palette = windows_.ensurePalette()) {
        moveNearCursor(palette);
        palette->showOrRaise();
    }
    windows_.annotationSession().doodleActive = false;
    hide();
}

// In group competition the happy and sad buttons walk the last drawn
// group's character; a press during a walk leaves that walk as it is.
// Otherwise they show a happy or a sad picture.
void ToolbarWindow::giveHappyFeedback()
{
    if (classMode_ == ClassMode::GroupCompetition) {
        windows_.groupCompetition()->startRewardWalk();
        return;
    }
    if (FeedbackWindow *feedback = windows_.ensureFeedback())
        feedback->showFeedback(true);
}

void ToolbarWindow::giveSadFeedback()
{
    if (classMode_ == ClassMode::GroupCompetition) {
        windows_.groupCompetition()->startPenaltyWalk();
        return;
    }
    if (FeedbackWindow *feedback = windows_.ensureFeedback())
        feedback->showFeedback(false);
}

void ToolbarWindow::callName()
{
    if (RollCallWindow *rollCall = windows_.ensureRollCall())
        rollCall->callName();
}

void ToolbarWindow::openSettings()
{
    windows_.settingsDialog()->showOrRaise();
}

void ToolbarWindow::openTextReader()
{
    if (TextReaderWindow *reader = windows_.ensureTextReader())
        reader->showModal();
}

void ToolbarWindow::toggleWhiteboard()
{
    AnnotationSession &session = windows_.annotationSession();
    session.doodleActive = false;
    // The next closing of the magnifier comes back here, not to the palette.
    session.returnToToolbar = true;
    WhiteboardWindow *board = windows_.ensureWhiteboard();
    if (!board)
        return;
    if (board->isVisible())
        board->hide();
    else
        board->showOrRaise();
}

void ToolbarWindow::openMedia()
{
    // Any file at all: no filter, one file.
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!platform::keptOnTopWindowsHaveFrames()) {
        // Where the toolbar stands outside the window manager, a dialog the
        // window manager places would open under it (the toolbar would cover
        // its buttons): Podium's own dialog stands on top too, in the middle
        // of the toolbar's screen.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        platform::keepOnTop(&dialog);
        dialog.adjustSize();
        dialog.move(toolbarScreenRect().center() - dialog.rect().center());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openExternalMedia(dialog.selectedFiles().constFirst());
}

void ToolbarWindow::openHelp()
{
    openHelpDocument();
}

void ToolbarWindow::confirmExit()
{
    // Returns when the teacher cancels; "退    出" ends the program from
    // inside.
    if (ExitConfirmationWindow *exit = windows_.ensureExitConfirmation())
        exit->showModal();
}

void ToolbarWindow::openCountdown()
{
    if (CountdownWindow *countdown = windows_.ensureCountdown())
        countdown->showOrRaise();
}

void ToolbarWindow::openBlankScreen()
{
    hide();
    if (BlankScreenWindow *blank = windows_.ensureBlankScreen())
        blank->showOrRaise();
}

void ToolbarWindow::openSpotlight()
{
    hide();
    // Every opening starts from the same bands, whatever was used before.
    if (SpotlightWindow *spotlight = windows_.ensureSpotlight()) {
        spotlight->resetBands();
        spotlight->showOrRaise();
    }
}
