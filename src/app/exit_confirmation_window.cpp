#include "app/exit_confirmation_window.h"

#include "app/launchers.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScreen>

namespace {

// A title bar with only a close box, above every other program's windows. A
// plain top-level window rather than a dialog: on X11 an unparented dialog
// is made transient for the application's hidden leader window, and window
// managers then keep it in the normal layer.
constexpr Qt::WindowFlags kFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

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

TForm3::TForm3() : PodiumWindow(QStringLiteral("Form3"), kFlags)
{
    setWindowTitle(QStringLiteral("退出确认 TavirelD2019"));
    setFixedSize(494, 191);
    setFont(songAt(21));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = makeCharacter(this, "Image1", {8, 10}, 1);
    Image2 = makeCharacter(this, "Image2", {152, 10}, 3);
    Image3 = makeCharacter(this, "Image3", {297, 10}, 2);
    Label1 =
        makeLabel(this, "Label1", QStringLiteral("新版本加入分组竞赛功能，动漫，趣味。在主窗口中，点击设置即可选择。"),
                  {31, 100}, 14);
    Label2 = makeLabel(this, "Label2", QStringLiteral("技术支持：使用中遇到问题，请先点工具栏上的“帮助”阅读使用帮助。"),
                       {31, 122}, 14);

    gk_btn = makeButton(this, "gk_btn", QStringLiteral("观看演示"), {406, 64, 78, 22});
    gk_btn->setFont(songAt(14));
    Button1 = makeButton(this, "Button1", QStringLiteral("取   消"), {196, 144, 129, 34});
    Sure_Btn = makeButton(this, "Sure_Btn", QStringLiteral("退    出"), {360, 144, 129, 34});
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
