#include "app/toolbar_window.h"

#include "activities/feedback_window.h"
#include "activities/group_sprite_windows.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_palette_window.h"
#include "app/exit_confirmation_window.h"
#include "app/launchers.h"
#include "app/speech_check.h"
#include "controls/picture_drag.h"
#include "covers/spotlight_window.h"
#include "platform/stay_on_top.h"
#include "pointer/pointer_choice.h"
#include "pointer/pointer_window.h"
#include "pointer/settings_dialog.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/screens.h"
#include "shell/settings_file.h"
#include "shell/shared_state.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_set.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

struct ButtonSpec {
    FlatButton *TMain_Frm::*member;
    const char *name;
    QRect geometry;
    const char16_t *hint;
    void (TMain_Frm::*click)();
};

// Button places match the icons in the toolbar pictures; hover picture N
// belongs to the N-th button of this table.
const ButtonSpec kButtons[] = {
    {&TMain_Frm::jb_sbtn, "jb_sbtn", {55, 51, 32, 32}, u"教鞭", &TMain_Frm::jb_sbtnClick},
    {&TMain_Frm::ht_sbtn, "ht_sbtn", {87, 52, 32, 32}, u"画图", &TMain_Frm::PM_drawClick},
    {&TMain_Frm::bq_sbtn, "bq_sbtn", {37, 86, 38, 32}, u"开心表情", &TMain_Frm::PM_bqClick},
    {&TMain_Frm::dm_sbtn, "dm_sbtn", {81, 83, 32, 32}, u"随机抽查", &TMain_Frm::dm_sbtnClick},
    {&TMain_Frm::dj_sbtn, "dj_sbtn", {49, 116, 32, 32}, u"倒计时", &TMain_Frm::dj_sbtnClick},
    {&TMain_Frm::bq2_sbtn, "bq2_sbtn", {81, 117, 38, 32}, u"难过表情", &TMain_Frm::bq2_sbtnClick},
    {&TMain_Frm::fd_sbtn, "fd_sbtn", {5, 151, 30, 31}, u"白板", &TMain_Frm::fd_sbtnClick},
    {&TMain_Frm::SpeedButton1, "SpeedButton1", {35, 153, 32, 32}, u"语音朗读", &TMain_Frm::SpeedButton1Click},
    {&TMain_Frm::wb_sbtn, "wb_sbtn", {67, 154, 27, 31}, u"外部媒体", &TMain_Frm::PM_mtClick},
    {&TMain_Frm::pmd_sbtn, "pmd_sbtn", {94, 150, 27, 31}, u"白屏", &TMain_Frm::pmd_sbtnClick},
    {&TMain_Frm::tzd_sbtn, "tzd_sbtn", {2, 181, 32, 32}, u"探照灯", &TMain_Frm::tzd_sbtnClick},
    {&TMain_Frm::set_sbtn, "set_sbtn", {32, 182, 32, 32}, u"设置", &TMain_Frm::set_sbtnClick},
    {&TMain_Frm::help_sbtn, "help_sbtn", {63, 182, 27, 31}, u"帮助", &TMain_Frm::help_sbtnClick},
    {&TMain_Frm::exit_sbtn, "exit_sbtn", {89, 181, 32, 32}, u"退出", &TMain_Frm::exit_sbtnClick},
};

QImage loadArt(const QString &name)
{
    const QImage image = LoadArtPicture(AppPath(QStringLiteral("art/toolbar/") + name + QStringLiteral(".png")));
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

TMain_Frm::TMain_Frm() : PodiumWindow(QStringLiteral("Main_Frm"), kOnTopToolFlags)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Hints show while another application is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);

    back_Image = loadArt(QStringLiteral("back_Image"));
    back0_Image = loadArt(QStringLiteral("back0_Image"));
    // The hover pictures are read when the mouse first reaches their
    // button: the first screen shows only the compact and the full picture.

    for (int i = 0; i < 14; ++i) {
        const ButtonSpec &spec = kButtons[i];
        auto *button =
            new FlatButton(this, QString::fromLatin1(spec.name), spec.geometry, QString::fromUtf16(spec.hint));
        this->*spec.member = button;
        connect(button, &FlatButton::clicked, this, spec.click);
        connect(button, &FlatButton::entered, this, [this, i] { ApplyAlphaSkin(this, hoverPicture(i)); });
        connect(button, &FlatButton::left, this, &TMain_Frm::jb_sbtnMouseLeave);
    }

    // The whole picture is the handle (the buttons take their own presses);
    // the palette drags with the same shared press point.
    auto *drag = new PictureDrag(
        this,
        [](QPoint topLeft, QPoint mouse, QPoint origin) {
            // Across every screen: the toolbar can be dragged onto the
            // projector.
            return snapDraggedWindow(topLeft + mouse - origin, DesktopRect());
        },
        &DragOrigin);
    drag->setActivateOnPress(true);
    drag->watch(this);

    Timer1.setInterval(10);
    Timer3.setInterval(10);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer3.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &TMain_Frm::Timer1Timer);
    connect(&Timer3, &QTimer::timeout, this, &TMain_Frm::Timer3Timer);
}

void TMain_Frm::FormCreate()
{
    ApplyAlphaSkin(this, back0_Image);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            AppActivate();
        else
            AppDeactivate();
    });
    // The first place is on the primary screen, whatever other screens
    // there are.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.left() + screen.width() - 150, screen.top() + screen.height() - 280);
    DoodleActive = false;
    CursorPointerActive = false;
    ReturnToToolbar = false;
    ClassMode = SettingsFile(SettingsFilePath())
                    .ReadString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs"));
    CheckSpeechVoices();
}

QSize TMain_Frm::largestSize() const
{
    // Compact while another program is active, full while Podium is.
    QSize largest =
        back_Image.deviceIndependentSize().toSize().expandedTo(back0_Image.deviceIndependentSize().toSize());
    // The hover pictures are the full picture with one icon lit, drawn at
    // its size; those read so far are counted all the same.
    for (const QImage &hover : hoverPictures_)
        largest = largest.expandedTo(hover.deviceIndependentSize().toSize());
    return largest;
}

const QImage &TMain_Frm::hoverPicture(int button)
{
    QImage &picture = hoverPictures_[button];
    if (picture.isNull())
        picture = loadArt(QStringLiteral("back_Image%1").arg(button + 1));
    return picture;
}

void TMain_Frm::FormShow()
{
    SetWindowOwner(JB_Frm, this);
    // The group 1 character comes up with the toolbar, or to the front.
    sp_frm->Show();
}

void TMain_Frm::Timer1Timer()
{
    if (TSpriteWindow::RewardWalkTick(CurGroup, WalkTickCount))
        Timer1.stop();
}

void TMain_Frm::Timer3Timer()
{
    if (TSpriteWindow::PenaltyWalkTick(CurGroup, WalkTickCount))
        Timer3.stop();
}

void TMain_Frm::AppActivate()
{
    ApplyAlphaSkin(this, back_Image);
}

void TMain_Frm::AppDeactivate()
{
    ApplyAlphaSkin(this, back0_Image);
}

void TMain_Frm::jb_sbtnMouseLeave()
{
    ApplyAlphaSkin(this, back_Image);
}

void TMain_Frm::closeEvent(QCloseEvent *event)
{
    // The main window closing ends the program.
    PodiumWindow::closeEvent(event);
    RequestTerminate();
}

void TMain_Frm::jb_sbtnClick()
{
    TraceMark("toolbar: pointer button clicked");
    const SettingsValues settings{SettingsFile(SettingsFilePath())};
    const QString kind = settings.ReadString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
    const QString doodleStyle =
        settings.ReadString(QStringLiteral("tuya"), QStringLiteral("mr"), QStringLiteral("竹子"));
    const QString cursorStyle =
        settings.ReadString(QStringLiteral("guangbiao"), QStringLiteral("mr"), QStringLiteral("大箭头"));

    const PointerPress press = decidePointerPress(kind, doodleStyle, cursorStyle, CursorPointerActive);
    switch (press.action) {
    case PointerPress::Action::OpenDoodle:
        CurPointerImage = press.picture;
        DoodleActive = true;
        CursorPointerActive = false;
        Draw_Frm->Show();
        break;
    case PointerPress::Action::CloseCursorPointer:
        CursorPointerActive = false;
        JB_Frm->close();
        break;
    case PointerPress::Action::ShowCursorPointer:
        CurPointerImage = press.picture;
        DoodleActive = false;
        CursorPointerActive = true;
        JB_Frm->Show();
        break;
    }
}

void TMain_Frm::PM_drawClick()
{
    PlaceNearCursor(ht_frm);
    ht_frm->Show();
    DoodleActive = false;
    hide();
}

// In group competition the happy and sad buttons walk the last drawn
// group's character; a press during a walk leaves that walk as it is.
// Otherwise they show a happy or a sad picture.
void TMain_Frm::PM_bqClick()
{
    if (isGroupCompetition(ClassMode)) {
        if (!Timer1.isActive())
            Timer1.start();
        return;
    }
    FeedbackIsGood = true;
    good_frm->Show();
}

void TMain_Frm::bq2_sbtnClick()
{
    if (isGroupCompetition(ClassMode)) {
        if (!Timer3.isActive())
            Timer3.start();
        return;
    }
    FeedbackIsGood = false;
    good_frm->Show();
}

void TMain_Frm::dm_sbtnClick()
{
    DM_Frm->Call();
}

void TMain_Frm::set_sbtnClick()
{
    jbset_frm->Show();
}

void TMain_Frm::SpeedButton1Click()
{
    Read_Frm->ShowModal();
}

void TMain_Frm::fd_sbtnClick()
{
    DoodleActive = false;
    // The next closing of the magnifier comes back here, not to the palette.
    ReturnToToolbar = true;
    if (!bb_frm)
        return;
    if (bb_frm.window()->isVisible())
        bb_frm.window()->hide();
    else
        bb_frm.window()->Show();
}

void TMain_Frm::PM_mtClick()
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
        dialog.move(ToolbarScreenRect().center() - dialog.rect().center());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenExternalMedia(dialog.selectedFiles().constFirst());
}

void TMain_Frm::help_sbtnClick()
{
    OpenHelpDocument();
}

void TMain_Frm::exit_sbtnClick()
{
    // Returns when the teacher cancels; "退    出" ends the program from
    // inside.
    Form3->ShowModal();
}

void TMain_Frm::dj_sbtnClick()
{
    dj_Frm.window()->Show();
}

void TMain_Frm::pmd_sbtnClick()
{
    hide();
    pmd_frm.window()->Show();
}

void TMain_Frm::tzd_sbtnClick()
{
    hide();
    // Every opening starts from the same bands, whatever was used before.
    tzd_frm->ResetBands();
    tzd_frm.window()->Show();
}
