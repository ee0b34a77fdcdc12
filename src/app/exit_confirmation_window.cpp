#include "app/exit_confirmation_window.h"

#include "app/launchers.h"
#include "controls/caption_bar.h"
#include "platform/stay_on_top.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// A title bar with only a close box, above every other program's windows. A
// plain top-level window rather than a dialog: on X11 an unparented dialog
// is made transient for the application's hidden leader window, and window
// managers then keep it in the normal layer.
constexpr Qt::WindowFlags kFramedFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
// Where the window system frames no window kept on top, the window draws its
// title bar itself.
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
    auto *movie = new QMovie(AppPath(QStringLiteral("art/sprites/group%1_small.gif").arg(group)), QByteArray(), image);
    image->setMovie(movie);
    movie->jumpToFrame(0);
    return image;
}

} // namespace

TForm3::TForm3()
    : PodiumWindow(QStringLiteral("Form3"), platform::keptOnTopWindowsHaveFrames() ? kFramedFlags : kOwnFrameFlags)
{
    setWindowTitle(QStringLiteral("退出确认 TavirelD2019"));
    setFont(songAt(21));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The client area: the whole window in a frame of the window system's,
    // else the part below the window's own title bar.
    QWidget *client = this;
    if (platform::keptOnTopWindowsHaveFrames()) {
        setFixedSize(kClientSize);
    } else {
        setFixedSize(kClientSize + QSize(0, TCaptionBar::kHeight));
        Caption = new TCaptionBar(this);
        QFont title = heiFont();
        title.setPixelSize(15);
        Caption->setFont(title);
        connect(Caption, &TCaptionBar::closeClicked, this, &TForm3::Button1Click);
        client = new QWidget(this);
        client->setGeometry(QRect(QPoint(0, TCaptionBar::kHeight), kClientSize));
    }

    Image1 = makeCharacter(client, "Image1", {8, 10}, 1);
    Image2 = makeCharacter(client, "Image2", {152, 10}, 3);
    Image3 = makeCharacter(client, "Image3", {297, 10}, 2);
    Label1 =
        makeLabel(client, "Label1",
                  QStringLiteral("新版本加入分组竞赛功能，动漫，趣味。在主窗口中，点击设置即可选择。"), {31, 100}, 14);
    Label2 = makeLabel(client, "Label2",
                       QStringLiteral("技术支持：使用中遇到问题，请先点工具栏上的“帮助”阅读使用帮助。"), {31, 122}, 14);

    gk_btn = makeButton(client, "gk_btn", QStringLiteral("观看演示"), {406, 64, 78, 22});
    gk_btn->setFont(songAt(14));
    Button1 = makeButton(client, "Button1", QStringLiteral("取   消"), {196, 144, 129, 34});
    Sure_Btn = makeButton(client, "Sure_Btn", QStringLiteral("退    出"), {360, 144, 129, 34});
    setTabOrder(Sure_Btn, Button1);
    setTabOrder(Button1, gk_btn);

    connect(Sure_Btn, &QPushButton::clicked, this, &TForm3::Sure_BtnClick);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(gk_btn, &QPushButton::clicked, this, &TForm3::gk_btnClick);
}

void TForm3::FormShow()
{
    // Centred on the toolbar's screen each time it opens.
    const QRect screen = ToolbarScreenRect();
    move(screen.center() - rect().center());
    Sure_Btn->setFocus();
    activateWindow();
    // The characters start running at the first showing and never stop.
    for (QLabel *image : {Image1, Image2, Image3})
        if (QMovie *movie = image->movie(); movie->isValid() && movie->state() != QMovie::Running)
            movie->start();
}

void TForm3::Sure_BtnClick()
{
    RequestTerminate();
}

void TForm3::Button1Click()
{
    close();
}

void TForm3::gk_btnClick()
{
    StartDemonstration();
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels, as in any dialog; Alt+F4 is the close box's key.
    if (IsCloseKey(event)) {
        Button1Click();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

void TForm3::paintEvent(QPaintEvent *)
{
    // A window of its own frame gets an edge in its title's colour, so that
    // it stands apart from a white slide behind it.
    if (!Caption)
        return;
    QPainter painter(this);
    painter.setPen(QColor(0x1d, 0x4f, 0xb8));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
