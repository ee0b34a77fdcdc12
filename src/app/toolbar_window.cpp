#include "app/toolbar_window.h"

#include "app/speech_check.h"
#include "controls/flat_button.h"
#include "controls/picture_drag.h"
#include "platform/stay_on_top.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_roles.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct ButtonSpec {
    const char *name;
    QRect geometry;
    const char *hint;
};

// Button places match the icons in the toolbar pictures; the N-th entry is
// the N-th ToolbarButton and owns hover picture N.
const ButtonSpec kButtons[kToolbarButtonCount] = {
    {"jb_sbtn", {55, 51, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "教鞭")},
    {"ht_sbtn", {87, 52, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "画图")},
    {"bq_sbtn", {37, 86, 38, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "开心表情")},
    {"dm_sbtn", {81, 83, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "随机抽查")},
    {"dj_sbtn", {49, 116, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "倒计时")},
    {"bq2_sbtn", {81, 117, 38, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "难过表情")},
    {"fd_sbtn", {5, 151, 30, 31}, QT_TRANSLATE_NOOP("ToolbarWindow", "白板")},
    {"SpeedButton1", {35, 153, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "语音朗读")},
    {"wb_sbtn", {67, 154, 27, 31}, QT_TRANSLATE_NOOP("ToolbarWindow", "外部媒体")},
    {"pmd_sbtn", {94, 150, 27, 31}, QT_TRANSLATE_NOOP("ToolbarWindow", "白屏")},
    {"tzd_sbtn", {2, 181, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "探照灯")},
    {"set_sbtn", {32, 182, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "设置")},
    {"help_sbtn", {63, 182, 27, 31}, QT_TRANSLATE_NOOP("ToolbarWindow", "帮助")},
    {"exit_sbtn", {89, 181, 32, 32}, QT_TRANSLATE_NOOP("ToolbarWindow", "退出")},
};

QImage loadArt(const QString &name)
{
    const QImage image = loadArtPicture(appPath(QStringLiteral("art/toolbar/") + name + QStringLiteral(".png")));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

ToolbarWindow::ToolbarWindow() : PodiumWindow(windowRole::kToolbar, kOnTopToolFlags)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Hints show while another application is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);

    fullPicture_ = loadArt(QStringLiteral("back_Image"));
    compactPicture_ = loadArt(QStringLiteral("back0_Image"));
    // The hover pictures are read when the mouse first reaches their
    // button: the first screen shows only the compact and the full picture.

    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const ButtonSpec &spec = kButtons[i];
        auto *button = new FlatButton(this, QString::fromLatin1(spec.name), spec.geometry, tr(spec.hint));
        buttons_[i] = button;
        connect(button, &FlatButton::clicked, this, [this, i] { emit buttonClicked(ToolbarButton(i)); });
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
    emit shown();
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
