#include "pointer/settings_dialog.h"

#include "controls/any_shape.h"
#include "controls/color_dialog.h"
#include "controls/color_panel.h"
#include "controls/pic_button.h"
#include "controls/picture_drag.h"
#include "controls/up_down.h"
#include "pointer/settings_dialog_logic.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/error_report.h"
#include "shell/file_errors.h"
#include "shell/settings_file.h"
#include "shell/shared_state.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_set.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

// Longer lists than this are not put into the editor: it would take many
// seconds and hundreds of megabytes to lay out millions of lines.
constexpr qsizetype kEditableLines = 20000;
constexpr qsizetype kEditableChars = 1 << 20;
// Of a longer list, the editor shows this many lines.
constexpr qsizetype kShownLines = 1000;
// A list file up to this size is read at once when the dialog is shown, so
// that its problems are reported with the settings' ones.
constexpr qint64 kReadAtOnceBytes = 1 << 20;

QImage loadArt(const QString &name)
{
    return LoadArtPicture(AppPath(QStringLiteral("art/settings_dialog/") + name + QStringLiteral(".png")));
}

template <typename W> W *place(W *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel *caption(QWidget *parent, const char *name, const char16_t *text, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf16(text), parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    return label;
}

// The dialog's own look over its artwork: framed groups on the light card,
// the toolbar's blue for captions and selections.
const char *const kStyleSheet = R"(
QGroupBox { border: 1px solid #9db6e3; border-radius: 6px; margin-top: 8px; background: rgba(255, 255, 255, 150); }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 9px; padding: 0 3px;
                   color: #1d4fb8; font-weight: bold; }
QGroupBox#GroupBox1, QGroupBox#GroupBox2 { margin-top: 0; border: 1px solid #c6d5f0; border-radius: 5px;
                                            background: rgba(255, 255, 255, 120); }
QLabel { color: #24324f; }
QLabel:disabled { color: #9aa6bd; }
QRadioButton, QCheckBox { color: #1d2b48; }
QRadioButton:disabled, QCheckBox:disabled { color: #9aa6bd; }
QPlainTextEdit { background: #ffffff; border: 1px solid #9db6e3; border-radius: 3px; color: #1d2b48;
                 selection-background-color: #2f6fe4; }
QLineEdit { background: #ffffff; border: 1px solid #9db6e3; border-radius: 3px; color: #1d2b48; }
QLineEdit:disabled { background: #eef2f9; color: #9aa6bd; border-color: #c6d5f0; }
)";

} // namespace

Tjbset_frm::Tjbset_frm() : PodiumWindow(QStringLiteral("jbset_frm"), kOnTopToolFlags), nameList_(NameListFilePath())
{
    // The artwork's soft edge is blended with what lies below; its shape and
    // the click area come from AnyShape1's cut.
    setAttribute(Qt::WA_TranslucentBackground);
    // The dialog's Song face is given at its first showing (see FormShow()).
    setStyleSheet(QLatin1String(kStyleSheet));

    // The background picture, and the size it gives the dialog, come at the
    // first showing (see FormShow()).
    Image1 = place(new QLabel(this), "Image1", 0, 0, 350, 290);
    Image1Drag = new PictureDrag(this, [](QPoint topLeft, QPoint mouse, QPoint origin) {
        return snapToLeftAndTopEdges(topLeft + mouse - origin);
    });
    Image1Drag->setActivateOnPress(true);
    Image1Drag->watch(Image1);
    setFixedSize(350, 290);

    GroupBox3 = place(new QGroupBox(QStringLiteral("教鞭设置"), this), "GroupBox3", 26, 60, 131, 183);

    GroupBox1 = place(new QGroupBox(this), "GroupBox1", 28, 101, 121, 81);
    Label1 = caption(GroupBox1, "Label1", u"笔色", 4, 7);
    Label2 = caption(GroupBox1, "Label2", u"笔粗", 4, 27);
    Label3 = caption(GroupBox1, "Label3", u"默认", 4, 54);
    bs_panel = place(new TColorPanel(GroupBox1), "bs_panel", 38, 3, 64, 17);
    bs_panel->setToolTip(QStringLiteral("单击选择笔色"));
    // The width edit, bc_Edit, is made at the first showing: a line edit
    // lays out its text as it is made, and the program's first text laid
    // out reads the machine's whole font list (see FormShow()).
    UpDown1 = place(new TUpDown(GroupBox1), "UpDown1", 81, 24, 16, 22);
    UpDown1->setRange(1, 40);
    UpDown1->setPosition(8);
    ty_cmbox = place(new QComboBox(GroupBox1), "ty_cmbox", 36, 51, 64, 22);
    ty_cmbox->addItems(doodleStyleItems());
    ty_cmbox->setCurrentIndex(0);

    ty_rbtn = place(new QRadioButton(QStringLiteral("涂鸦型"), this), "ty_rbtn", 36, 77, 113, 21);
    gb_rbtn = place(new QRadioButton(QStringLiteral("光标替换型"), this), "gb_rbtn", 30, 186, 113, 21);

    GroupBox2 = place(new QGroupBox(this), "GroupBox2", 28, 210, 121, 30);
    Label4 = caption(GroupBox2, "Label4", u"默认", 5, 9);
    th_cmbox = place(new QComboBox(GroupBox2), "th_cmbox", 37, 5, 64, 22);
    th_cmbox->addItems(cursorStyleItems());
    th_cmbox->setCurrentIndex(2);

    GroupBox4 = place(new QGroupBox(QStringLiteral("名单设置"), this), "GroupBox4", 176, 60, 145, 183);
    // The list editor, Memo1, is made at the first showing too (see
    // FormShow()); until then the list read stays beside it.

    fzjs_cbox = place(new QCheckBox(QStringLiteral("分组竞赛模式"), this), "fzjs_cbox", 190, 249, 97, 17);

    close_pbtn = new TPicButton(this);
    close_pbtn->setObjectName(QStringLiteral("close_pbtn"));
    close_pbtn->move(317, 24);
    close_pbtn->setAutoSize(true);
    close_pbtn->setPicNormal(loadArt(QStringLiteral("close")));
    close_pbtn->setPicOnMouseDown(loadArt(QStringLiteral("close_down")));
    close_pbtn->setToolTip(QStringLiteral("保存并关闭"));

    ColorDialog1 = new TColorDialog(this, QStringLiteral("选择笔色"), Qt::red);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));

    AnyShape1 = new TAnyShape(this);
    AnyShape1->setObjectName(QStringLiteral("AnyShape1"));
    AnyShape1->setImage(Image1);

    setPenColour(kColourRed);

    connect(close_pbtn, &TPicButton::OnClick, this, &Tjbset_frm::close_pbtnClick);
    connect(bs_panel, &TColorPanel::OnClick, this, &Tjbset_frm::bs_panelClick);
    connect(ty_rbtn, &QRadioButton::clicked, this, &Tjbset_frm::ty_rbtnClick);
    connect(gb_rbtn, &QRadioButton::clicked, this, &Tjbset_frm::gb_rbtnClick);
}

Tjbset_frm::~Tjbset_frm()
{
    if (listReader_) {
        listReader_->wait();
        delete listReader_;
    }
}

void Tjbset_frm::FormCreate()
{
    // Read while the toolbar comes up. A list that cannot be read is
    // reported once it is known; the editor then stays empty and a save
    // creates the file.
    startListRead();
}

void Tjbset_frm::startListRead()
{
    if (listReader_)
        return;
    const QString path = nameList_.path();
    listSignature_ = NameListFile::signature(path);
    if (Memo1)
        Memo1->setEnabled(false);
    listReader_ = QThread::create([this, path] { listReading_ = NameListFile::read(path); });
    const int number = ++listReadNumber_;
    connect(listReader_, &QThread::finished, this, [this, number] {
        if (!listReader_ || number != listReadNumber_)
            return; // already taken by finishListRead() itself
        const QString problem = finishListRead();
        if (!problem.isEmpty())
            ReportErrorsOf([&] { throw std::runtime_error(problem.toStdString()); });
    });
    listReader_->start();
}

QString Tjbset_frm::finishListRead()
{
    if (!listReader_)
        return {};
    listReader_->wait();
    listReader_->deleteLater();
    listReader_ = nullptr;
    if (Memo1)
        Memo1->setEnabled(true);
    NameListFile::Reading reading = std::move(listReading_);
    listReading_ = {};
    nameList_.adopt(reading);
    if (!reading.ok) {
        // Tried again, and reported again, at the next showing.
        listSignature_ = QStringLiteral("unread");
        return QString::fromUtf8(FileReadError(nameList_.path(), reading.failure).what());
    }
    showList(std::move(reading.text));
    return {};
}

void Tjbset_frm::showList(QString text)
{
    // A dialog not shown yet keeps the list aside (see FormShow()); the roll
    // call reads it from there.
    if (!shownOnce_) {
        unshownList_ = std::move(text);
        return;
    }
    const qsizetype lines = text.count(u'\n') + 1;
    listInEditor_ = lines <= kEditableLines && text.size() <= kEditableChars;
    if (listInEditor_) {
        listText_.clear();
        Memo1->setReadOnly(false);
        Memo1->setToolTip(QString());
        Memo1->setPlainText(text);
    } else {
        qsizetype cut = 0;
        for (qsizetype i = 0; i < kShownLines && cut >= 0; ++i)
            cut = text.indexOf(u'\n', cut + (i ? 1 : 0));
        Memo1->setReadOnly(true);
        Memo1->setToolTip(QStringLiteral("名单有 %1 行，太长，这里只显示开头，不能修改").arg(lines));
        Memo1->setPlainText(text.left(cut < 0 ? text.size() : cut) + QStringLiteral("\n……"));
        listText_ = std::move(text);
    }
    Memo1->document()->setModified(false);
}

void Tjbset_frm::FormShow()
{
    if (!shownOnce_) {
        shownOnce_ = true;
        // The dialog is made at start, for the class list, but seen only
        // when the teacher opens it: its background, its Chinese face, its
        // width edit, its captions' sizes and the list in the editor come now. Laying out
        // text reads the font list, and in a Chinese face loads that face:
        // several megabytes, which a Podium that never opens the dialog does
        // without.
        const QImage background = loadArt(QStringLiteral("background"));
        Image1->setPixmap(QPixmap::fromImage(background));
        if (!background.isNull())
            setFixedSize(background.deviceIndependentSize().toSize());
        QFont font = songFont();
        font.setPixelSize(14);
        setFont(font);
        bc_Edit = place(new QLineEdit(QStringLiteral("8"), GroupBox1), "bc_Edit", 38, 24, 43, 22);
        bc_Edit->setAlignment(Qt::AlignCenter);
        bc_Edit->stackUnder(UpDown1);
        UpDown1->setAssociate(bc_Edit);
        Memo1 = place(new QPlainTextEdit(GroupBox4), "Memo1", 8, 17, 130, 159);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo1->setEnabled(!listReader_);
        // Made while the dialog is being shown, after its other parts.
        bc_Edit->show();
        Memo1->show();
        for (QWidget *sized : std::initializer_list<QWidget *>{Label1, Label2, Label3, Label4, fzjs_cbox})
            sized->adjustSize();
        if (unshownList_) {
            showList(std::move(*unshownList_));
            unshownList_.reset();
        }
    }
    if (Main_Frm && Main_Frm.window()->isVisible())
        Main_Frm.window()->hide();

    // Whatever cannot be read is reported once, after the dialog has been
    // prepared with everything that could be read.
    QStringList problems;
    const DialogSettings s = readDialogSettings(SettingsFile(SettingsFilePath()), &problems);
    const bool settingsRead = problems.isEmpty();
    ClassMode = s.classMode;
    fzjs_cbox->setChecked(isGroupCompetition(s.classMode));
    setPenColour(s.penColour);
    bc_Edit->setText(s.widthText);
    ty_cmbox->setCurrentIndex(styleRow(doodleStyleItems(), s.doodleStyle));
    th_cmbox->setCurrentIndex(styleRow(cursorStyleItems(), s.cursorStyle));
    // The list is read again when the file has changed, and when there are
    // edits that were never saved (the dialog was closed without its close
    // button). A list that is still being read arrives by itself.
    if (!listReader_ &&
        (NameListFile::signature(nameList_.path()) != listSignature_ || Memo1->document()->isModified())) {
        startListRead();
        if (QFileInfo(nameList_.path()).size() <= kReadAtOnceBytes) {
            const QString problem = finishListRead();
            if (!problem.isEmpty())
                problems.append(problem);
        }
    }
    applyKind(s.doodleKind);
    shownSettings_.reset();
    if (settingsRead)
        shownSettings_ = settingsInControls();

    PlaceNearCursor(this);
    AnyShape1->ShowImage();
    SetWindowOwner(JB_Frm.window(), this);
    activateWindow();

    if (!problems.isEmpty()) {
        const QString message = problems.join(u'\n');
        QTimer::singleShot(0, this,
                           [message] { ReportErrorsOf([&] { throw std::runtime_error(message.toStdString()); }); });
    }
}

void Tjbset_frm::applyKind(bool doodle)
{
    ty_rbtn->setChecked(doodle);
    gb_rbtn->setChecked(!doodle);
    const KindEnabling e = enablingForKind(doodle);
    bs_panel->setEnabled(e.colourPanel);
    bc_Edit->setEnabled(e.widthEdit);
    ty_cmbox->setEnabled(e.doodleStyles);
    th_cmbox->setEnabled(e.cursorStyles);
}

void Tjbset_frm::ty_rbtnClick()
{
    applyKind(true);
}

void Tjbset_frm::gb_rbtnClick()
{
    applyKind(false);
}

void Tjbset_frm::setPenColour(ColourValue colour)
{
    penColour_ = colour;
    bs_panel->setColor(colourToQColor(colour));
}

void Tjbset_frm::bs_panelClick()
{
    QColor chosen;
    if (ColorDialog1->Execute(&chosen))
        setPenColour(colourFromQColor(chosen));
}

QString Tjbset_frm::memoText() const
{
    if (unshownList_)
        return *unshownList_;
    if (!Memo1)
        return {}; // nothing could be read
    if (!listInEditor_)
        return listText_;
    // The raw text keeps every character as typed (a no-break space stays
    // one); only the editor's own block and line separators become "\n".
    QString text = Memo1->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

QStringList Tjbset_frm::NameListLines()
{
    // The roll call may come before the list has arrived: it waits for it.
    if (listReader_) {
        const QString problem = finishListRead();
        if (!problem.isEmpty())
            QTimer::singleShot(0, this,
                               [problem] { ReportErrorsOf([&] { throw std::runtime_error(problem.toStdString()); }); });
    }
    return nameListLines(memoText());
}

DialogSettings Tjbset_frm::settingsInControls() const
{
    DialogSettings s;
    s.doodleKind = ty_rbtn->isChecked();
    s.classMode = fzjs_cbox->isChecked() ? QStringLiteral("fzjs") : QStringLiteral("ddtw");
    s.penColour = penColour_;
    s.widthText = bc_Edit->text();
    s.doodleStyle = ty_cmbox->currentIndex() >= 0 ? ty_cmbox->currentText() : QString();
    s.cursorStyle = th_cmbox->currentIndex() >= 0 ? th_cmbox->currentText() : QString();
    return s;
}

std::optional<QString> Tjbset_frm::listToSave() const
{
    // A list missing at start is created by the first save, as it stands.
    if ((Memo1 && Memo1->document()->isModified()) || !QFileInfo::exists(nameList_.path()))
        return memoText();
    return std::nullopt;
}

void Tjbset_frm::close_pbtnClick()
{
    const DialogSettings s = settingsInControls();
    // A list still being read is waited for: whether and what the close
    // saves of it depends on what it holds.
    if (listReader_) {
        const QString problem = finishListRead();
        if (!problem.isEmpty())
            ReportErrorsOf([&] { throw std::runtime_error(problem.toStdString()); });
    }
    SettingsFile file(SettingsFilePath());
    // A failed save is shown and the dialog stays open with the teacher's
    // choices, so nothing typed is lost.
    QString modeWritten;
    const bool saved = ReportErrorsOf([&] {
        saveDialogSettings(s, file, nameList_, listToSave(), &modeWritten, shownSettings_ ? &*shownSettings_ : nullptr);
    });
    if (!modeWritten.isEmpty())
        ClassMode = modeWritten;
    if (!saved)
        return;
    // The file now holds what the dialog holds: the next showing need not
    // read it again.
    listSignature_ = NameListFile::signature(nameList_.path());
    if (Memo1)
        Memo1->document()->setModified(false);

    hide();
    if (CursorPointerActive && ty_rbtn->isChecked()) {
        // The kind was switched to doodle while the cursor pointer was up.
        CursorPointerActive = false;
        DoodleActive = true;
        JB_Frm.window()->hide();
    }
    Main_Frm.window()->Show();
}

void Tjbset_frm::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager (the close key) rather than by its close
    // button: nothing is saved, but the toolbar comes back so the teacher is
    // never left without it.
    PodiumWindow::closeEvent(event);
    if (event->isAccepted() && event->spontaneous() && Main_Frm)
        Main_Frm.window()->Show();
}

void Tjbset_frm::keyPressEvent(QKeyEvent *event)
{
    // The dialog stays above full-screen slide shows by standing outside the
    // window manager, so no window manager closes it on its close key: Esc
    // and Alt+F4 do here what the close key does elsewhere.
    if (!IsCloseKey(event)) {
        PodiumWindow::keyPressEvent(event);
        return;
    }
    hide();
    if (Main_Frm)
        Main_Frm.window()->Show();
}
