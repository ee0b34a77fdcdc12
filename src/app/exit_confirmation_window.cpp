#include "app/exit_confirmation_window.h"

#include "app/launchers.h"
#include "controls/caption_bar.h"
#include "platform/stay_on_top.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// A title bar with only a close box, above every other program's windows,
// in the window system's frame. A plain top-level window rather than a
// dialog: on X11 an unparented dialog is made transient for the
// application's hidden leader window, and window managers then keep it in
// the normal layer.
constexpr Qt::WindowFlags kFramedFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
// Where the window system frames no window (an X display without a window
// manager), the window draws its title bar itself.
constexpr Qt::WindowFlags kOwnFrameFlags = kOnTopToolFlags;

const QSize kClientSize(494, 191);

QFont songAt(int pixels)
{
    QFont font = songFont();
    font.setPixelSize(pixels);
    return font;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter presses the button that has the focus, as on the classroom's
    // usual desktop.
    button->setAutoDefault(true);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QPoint &at, int pixels)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(songAt(pixels));
    label->move(at);
    label->adjustSize();
    return label;
}

// A group's character running in place, still until the window first
// shows.
QLabel *makeCharacter(QWidget *parent, const char *name, const QPoint &at, int group)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(QRect(at, QSize(100, 73)));
    auto *movie = new QMovie(appPath(QStringLiteral("art/sprites/group%1_small.gif").arg(group)), QByteArray(), image);
    image->setMovie(movie);
    movie->jumpToFrame(0);
    return image;
}

} // namespace

ExitConfirmationWindow::ExitConfirmationWindow()
    : PodiumWindow(windowRole::kExitConfirmation, platform::framedWindowsHaveFrames() ? kFramedFlags : kOwnFrameFlags)
{
    setWindowTitle(tr("退出确认 Podium"));
    setFont(songAt(21));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The client area: the whole window in a frame of the window system's,
    // else the part below the window's own title bar.
    QWidget *client = this;
    if (platform::framedWindowsHaveFrames()) {
        setFixedSize(kClientSize);
    } else {
        setFixedSize(kClientSize + QSize(0, CaptionBar::kHeight));
        captionBar = new CaptionBar(this);
        QFont title = heiFont();
        title.setPixelSize(15);
        captionBar->setFont(title);
        connect(captionBar, &CaptionBar::closeClicked, this, &ExitConfirmationWindow::cancel);
        client = new QWidget(this);
        client->setGeometry(QRect(QPoint(0, CaptionBar::kHeight), kClientSize));
    }

    firstCharacter = makeCharacter(client, "firstCharacter", {8, 10}, 1);
    secondCharacter = makeCharacter(client, "secondCharacter", {152, 10}, 3);
    thirdCharacter = makeCharacter(client, "thirdCharacter", {297, 10}, 2);
    newsLabel = makeLabel(client, "newsLabel", tr("新版本加入分组竞赛功能，动漫，趣味。在主窗口中，点击设置即可选择。"),
                          {31, 100}, 14);
    supportLabel = makeLabel(client, "supportLabel",
                             tr("技术支持：使用中遇到问题，请先点工具栏上的“帮助”阅读使用帮助。"), {31, 122}, 14);

    demonstrationButton = makeButton(client, "demonstrationButton", tr("观看演示"), {406, 64, 78, 22});
    demonstrationButton->setFont(songAt(14));
    cancelButton = makeButton(client, "cancelButton", tr("取   消"), {196, 144, 129, 34});
    exitButton = makeButton(client, "exitButton", tr("退    出"), {360, 144, 129, 34});
    setTabOrder(exitButton, cancelButton);
    setTabOrder(cancelButton, demonstrationButton);

    connect(exitButton, &QPushButton::clicked, this, &ExitConfirmationWindow::exitPodium);
    connect(cancelButton, &QPushButton::clicked, this, &ExitConfirmationWindow::cancel);
    connect(demonstrationButton, &QPushButton::clicked, this, &ExitConfirmationWindow::watchDemonstration);
}

void ExitConfirmationWindow::onShow()
{
    // Centred on the toolbar's screen each time it opens. Placed by its own
    // area: a move() places the window manager's frame once the window has
    // had one, and its own area only at the first showing.
    const QRect screen = toolbarScreenRect();
    setGeometry(QRect(screen.center() - rect().center(), size()));
    exitButton->setFocus();
    activateWindow();
    // The characters start running at the first showing and never stop.
    for (QLabel *image : {firstCharacter, secondCharacter, thirdCharacter})
        if (QMovie *movie = image->movie(); movie->isValid() && movie->state() != QMovie::Running)
            movie->start();
}

void ExitConfirmationWindow::exitPodium()
{
    requestTerminate();
}

void ExitConfirmationWindow::cancel()
{
    close();
}

void ExitConfirmationWindow::watchDemonstration()
{
    startDemonstration();
}

void ExitConfirmationWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels, as in any dialog; Alt+F4 is the close box's key.
    if (isCloseKey(event)) {
        cancel();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

void ExitConfirmationWindow::paintEvent(QPaintEvent *)
{
    // A window of its own frame gets an edge in its title's colour, so that
    // it stands apart from a white slide behind it.
    if (!captionBar)
        return;
    QPainter painter(this);
    painter.setPen(QColor(0x1d, 0x4f, 0xb8));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
