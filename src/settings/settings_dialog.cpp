#include "settings/settings_dialog.h"

#include "controls/any_shape.h"
#include "controls/color_dialog.h"
#include "controls/color_panel.h"
#include "controls/picture_button.h"
#include "controls/picture_drag.h"
#include "controls/up_down.h"
#include "settings/settings_dialog_logic.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/class_list.h"
#include "shell/error_report.h"
#include "shell/settings_file.h"
#include "shell/ui_language.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_roles.h"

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
    return loadArtPicture(appPath(QStringLiteral("art/settings_dialog/") + name + QStringLiteral(".png")));
}

template <typename W> W *place(W *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    return label;
}

// The pointer style names as the teacher reads them. The settings file keeps
// the written names in every language, so each item carries that name as its
// data.
void addStyles(QComboBox *box, const QStringList &names)
{
    static const char *const kCaptions[] = {
        QT_TRANSLATE_NOOP("SettingsDialog", "竹子"),   QT_TRANSLATE_NOOP("SettingsDialog", "铅笔"),
        QT_TRANSLATE_NOOP("SettingsDialog", "大箭头"), QT_TRANSLATE_NOOP("SettingsDialog", "执尺"),
        QT_TRANSLATE_NOOP("SettingsDialog", "手指"),
    };
    for (const QString &name : names) {
        QString caption = name;
        for (const char *written : kCaptions)
            if (name == QString::fromUtf8(written))
                caption = SettingsDialog::tr(written);
        box->addItem(caption, name);
    }
}

// The dialog's own look over its artwork: framed groups on the light card,
// the toolbar's blue for captions and selections.
const char *const kStyleSheet = R"(
QGroupBox { border: 1px solid #9db6e3; border-radius: 6px; margin-top: 8px; background: rgba(255, 255, 255, 150); }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 9px; padding: 0 3px;
                   color: #1d4fb8; font-weight: bold; }
QGroupBox#doodleBox, QGroupBox#cursorBox { margin-top: 0; border: 1px solid #c6d5f0; border-radius: 5px;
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

SettingsDialog::SettingsDialog(ClassList &classList, NeighborWindows neighbors)
    : PodiumWindow(windowRole::kSettingsDialog, kOnTopToolFlags), classList_(classList), neighbors_(neighbors)
{
    // The artwork's soft edge is blended with what lies below; its shape and
    // the click area come from shape's cut.
    setAttribute(Qt::WA_TranslucentBackground);
    // The dialog's Song face is given at its first showing (see onShow()).
    setStyleSheet(QLatin1String(kStyleSheet));

    // The background picture, and the size it gives the dialog, come at the
    // first showing (see onShow()).
    backgroundLabel = place(new QLabel(this), "backgroundLabel", 0, 0, 350, 290);
    drag_ = new PictureDrag(this, [](QPoint topLeft, QPoint mouse, QPoint origin) {
        return snapToLeftAndTopEdges(topLeft + mouse - origin);
    });
    drag_->setActivateOnPress(true);
    drag_->watch(backgroundLabel);
    setFixedSize(350, 290);

    pointerBox = place(new QGroupBox(tr("教鞭设置"), this), "pointerBox", 26, 60, 131, 183);

    doodleBox = place(new QGroupBox(this), "doodleBox", 28, 101, 121, 81);
    penColorLabel = caption(doodleBox, "penColorLabel", tr("笔色"), 4, 7);
    widthLabel = caption(doodleBox, "widthLabel", tr("笔粗"), 4, 27);
    doodleStyleLabel = caption(doodleBox, "doodleStyleLabel", tr("默认"), 4, 54);
    penColorPanel = place(new ColorPanel(doodleBox), "penColorPanel", 38, 3, 64, 17);
    penColorPanel->setToolTip(tr("单击选择笔色"));
    // The width edit, widthEdit, is made at the first showing: a line edit
    // lays out its text as it is made, and the program's first text laid
    // out reads the machine's whole font list (see onShow()).
    widthUpDown = place(new UpDown(doodleBox), "widthUpDown", 81, 24, 16, 22);
    widthUpDown->setRange(1, 40);
    widthUpDown->setPosition(8);
    doodleStyleBox = place(new QComboBox(doodleBox), "doodleStyleBox", 36, 51, 64, 22);
    addStyles(doodleStyleBox, doodleStyleItems());
    doodleStyleBox->setCurrentIndex(0);

    doodleButton = place(new QRadioButton(tr("涂鸦型"), this), "doodleButton", 36, 77, 113, 21);
    cursorButton = place(new QRadioButton(tr("光标替换型"), this), "cursorButton", 30, 186, 113, 21);

    cursorBox = place(new QGroupBox(this), "cursorBox", 28, 210, 121, 30);
    cursorStyleLabel = caption(cursorBox, "cursorStyleLabel", tr("默认"), 5, 9);
    cursorStyleBox = place(new QComboBox(cursorBox), "cursorStyleBox", 37, 5, 64, 22);
    addStyles(cursorStyleBox, cursorStyleItems());
    cursorStyleBox->setCurrentIndex(2);

    nameListBox = place(new QGroupBox(tr("名单设置"), this), "nameListBox", 176, 60, 145, 183);
    // The list editor, nameListEdit, is made at the first showing too (see
    // onShow()); until then the class list keeps the list alone.

    groupCompetitionBox = place(new QCheckBox(tr("分组竞赛模式"), this), "groupCompetitionBox", 190, 249, 97, 17);

    // Each language is named in its own words, so a teacher who cannot read
    // the other one still finds theirs. It sits in the title band, the one
    // place of the card with room for it in both languages.
    languageBox = place(new QComboBox(this), "languageBox", 226, 21, 84, 22);
    languageBox->addItem(QStringLiteral("中文"), languageName(UiLanguage::Chinese));
    languageBox->addItem(QStringLiteral("English"), languageName(UiLanguage::English));
    languageBox->setCurrentIndex(uiLanguage() == UiLanguage::English ? 1 : 0);
    languageBox->setToolTip(tr("下次启动 Podium 时使用所选语言"));

    closeButton = new PictureButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->move(317, 24);
    closeButton->setAutoSize(true);
    closeButton->setNormalPicture(loadArt(QStringLiteral("close")));
    closeButton->setPressedPicture(loadArt(QStringLiteral("close_down")));
    closeButton->setToolTip(tr("保存并关闭"));

    colorDialog = new ColorDialog(this, tr("选择笔色"), Qt::red);
    colorDialog->setObjectName(QStringLiteral("colorDialog"));

    shape = new AnyShape(this);
    shape->setObjectName(QStringLiteral("shape"));
    shape->setImage(backgroundLabel);

    setPenColor(kColorRed);

    connect(closeButton, &PictureButton::clicked, this, &SettingsDialog::saveAndClose);
    connect(penColorPanel, &ColorPanel::clicked, this, &SettingsDialog::choosePenColor);
    connect(doodleButton, &QRadioButton::clicked, this, &SettingsDialog::chooseDoodle);
    connect(cursorButton, &QRadioButton::clicked, this, &SettingsDialog::chooseCursorPointer);
    // The editor waits while the list is read, and shows what was read; a
    // dialog not shown yet leaves the list to the class list alone (see
    // onShow()).
    connect(&classList_, &ClassList::loadingChanged, this, [this](bool loading) {
        if (nameListEdit)
            nameListEdit->setEnabled(!loading);
    });
    connect(&classList_, &ClassList::loaded, this, [this] {
        if (shownOnce_)
            showList();
    });
}

void SettingsDialog::showList()
{
    const QString &text = classList_.text();
    const qsizetype lines = text.count(u'\n') + 1;
    listInEditor_ = lines <= kEditableLines && text.size() <= kEditableChars;
    showingList_ = true;
    if (listInEditor_) {
        nameListEdit->setReadOnly(false);
        nameListEdit->setToolTip(QString());
        nameListEdit->setPlainText(text);
    } else {
        qsizetype cut = 0;
        for (qsizetype i = 0; i < kShownLines && cut >= 0; ++i)
            cut = text.indexOf(u'\n', cut + (i ? 1 : 0));
        nameListEdit->setReadOnly(true);
        nameListEdit->setToolTip(tr("名单有 %1 行，太长，这里只显示开头，不能修改").arg(lines));
        nameListEdit->setPlainText(text.left(cut < 0 ? text.size() : cut) + QStringLiteral("\n……"));
    }
    nameListEdit->document()->setModified(false);
    showingList_ = false;
}

void SettingsDialog::takeListEdits()
{
    if (showingList_ || !listInEditor_)
        return;
    classList_.edit(editorText(), nameListEdit->document()->isModified());
}

void SettingsDialog::onShow()
{
    if (!shownOnce_) {
        shownOnce_ = true;
        // The dialog is made at start but seen only when the teacher opens
        // it: its background, its Chinese face, its width edit, its captions'
        // sizes and the list in the editor come now. Laying out text reads
        // the font list, and in a Chinese face loads that face: several
        // megabytes, which a Podium that never opens the dialog does without.
        const QImage background = loadArt(uiLanguage() == UiLanguage::English ? QStringLiteral("background_en")
                                                                              : QStringLiteral("background"));
        backgroundLabel->setPixmap(QPixmap::fromImage(background));
        if (!background.isNull())
            setFixedSize(background.deviceIndependentSize().toSize());
        QFont font = songFont();
        font.setPixelSize(14);
        setFont(font);
        widthEdit = place(new QLineEdit(QStringLiteral("8"), doodleBox), "widthEdit", 38, 24, 43, 22);
        widthEdit->setAlignment(Qt::AlignCenter);
        widthEdit->stackUnder(widthUpDown);
        widthUpDown->setAssociate(widthEdit);
        nameListEdit = place(new QPlainTextEdit(nameListBox), "nameListEdit", 8, 17, 130, 159);
        nameListEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        nameListEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        nameListEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        nameListEdit->setEnabled(!classList_.loading());
        connect(nameListEdit->document(), &QTextDocument::contentsChanged, this, &SettingsDialog::takeListEdits);
        connect(nameListEdit->document(), &QTextDocument::modificationChanged, this, &SettingsDialog::takeListEdits);
        // Made while the dialog is being shown, after its other parts.
        widthEdit->show();
        nameListEdit->show();
        for (QWidget *sized : std::initializer_list<QWidget *>{penColorLabel, widthLabel, doodleStyleLabel,
                                                               cursorStyleLabel, groupCompetitionBox})
            sized->adjustSize();
        if (!classList_.loading())
            showList();
    }
    if (neighbors_.toolbar && neighbors_.toolbar->isVisible())
        neighbors_.toolbar->hide();

    // Whatever cannot be read is reported once, after the dialog has been
    // prepared with everything that could be read.
    QStringList problems;
    const DialogSettings s = readDialogSettings(SettingsFile(settingsFilePath()), &problems);
    const bool settingsRead = problems.isEmpty();
    emit classModeChanged(classModeOf(s.classMode));
    groupCompetitionBox->setChecked(isGroupCompetition(s.classMode));
    setPenColor(s.penColor);
    widthEdit->setText(s.widthText);
    doodleStyleBox->setCurrentIndex(styleRow(doodleStyleItems(), s.doodleStyle));
    cursorStyleBox->setCurrentIndex(styleRow(cursorStyleItems(), s.cursorStyle));
    // The list is read again when the file has changed, and when there are
    // edits that were never saved (the dialog was closed without its close
    // button). A list that is still being read arrives by itself.
    if (!classList_.loading() && (classList_.fileChanged() || classList_.edited())) {
        classList_.startLoad();
        if (QFileInfo(classList_.path()).size() <= kReadAtOnceBytes) {
            const QString problem = classList_.finishLoad();
            if (!problem.isEmpty())
                problems.append(problem);
        }
    }
    savedLanguage_ = languageFromName(s.language) ? s.language : QString();
    const UiLanguage shownLanguage = languageFromName(s.language).value_or(uiLanguage());
    languageBox->setCurrentIndex(languageBox->findData(languageName(shownLanguage)));
    applyKind(s.doodleKind);
    shownSettings_.reset();
    if (settingsRead)
        shownSettings_ = settingsInControls();

    moveNearCursor(this);
    shape->applyShape();
    setWindowOwner(neighbors_.pointer, this);
    activateWindow();

    if (!problems.isEmpty()) {
        const QString message = problems.join(u'\n');
        QTimer::singleShot(0, this,
                           [message] { reportErrorsOf([&] { throw std::runtime_error(message.toStdString()); }); });
    }
}

void SettingsDialog::applyKind(bool doodle)
{
    doodleButton->setChecked(doodle);
    cursorButton->setChecked(!doodle);
    const KindEnabling e = enablingForKind(doodle);
    penColorPanel->setEnabled(e.colorPanel);
    widthEdit->setEnabled(e.widthEdit);
    doodleStyleBox->setEnabled(e.doodleStyles);
    cursorStyleBox->setEnabled(e.cursorStyles);
}

void SettingsDialog::chooseDoodle()
{
    applyKind(true);
}

void SettingsDialog::chooseCursorPointer()
{
    applyKind(false);
}

void SettingsDialog::setPenColor(ColorValue color)
{
    penColor_ = color;
    penColorPanel->setColor(colorToQColor(color));
}

void SettingsDialog::choosePenColor()
{
    QColor chosen;
    if (colorDialog->execute(&chosen))
        setPenColor(colorFromQColor(chosen));
}

QString SettingsDialog::editorText() const
{
    // The raw text keeps every character as typed (a no-break space stays
    // one); only the editor's own block and line separators become "\n".
    QString text = nameListEdit->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

DialogSettings SettingsDialog::settingsInControls() const
{
    DialogSettings s;
    s.doodleKind = doodleButton->isChecked();
    s.classMode = groupCompetitionBox->isChecked() ? QStringLiteral("fzjs") : QStringLiteral("ddtw");
    s.penColor = penColor_;
    s.widthText = widthEdit->text();
    s.doodleStyle = doodleStyleBox->currentIndex() >= 0 ? doodleStyleBox->currentData().toString() : QString();
    s.cursorStyle = cursorStyleBox->currentIndex() >= 0 ? cursorStyleBox->currentData().toString() : QString();
    // A file that names no language keeps naming none until the teacher
    // picks one, so Podium goes on following the system.
    const QString language = languageBox->currentData().toString();
    const bool picked = !savedLanguage_.isEmpty() || languageFromName(language) != uiLanguage();
    s.language = picked ? language : QString();
    return s;
}

void SettingsDialog::saveAndClose()
{
    const DialogSettings s = settingsInControls();
    // A list still being read is waited for: whether and what the close
    // saves of it depends on what it holds.
    if (classList_.loading()) {
        const QString problem = classList_.finishLoad();
        if (!problem.isEmpty())
            reportErrorsOf([&] { throw std::runtime_error(problem.toStdString()); });
    }
    SettingsFile file(settingsFilePath());
    // A failed save is shown and the dialog stays open with the teacher's
    // choices, so nothing typed is lost.
    QString modeWritten;
    const bool saved = reportErrorsOf(
        [&] { saveDialogSettings(s, file, classList_, &modeWritten, shownSettings_ ? &*shownSettings_ : nullptr); });
    if (!modeWritten.isEmpty())
        emit classModeChanged(classModeOf(modeWritten));
    if (!saved)
        return;
    // The file now holds what the dialog holds (the class list took it as
    // read): the next showing need not read it again.
    if (nameListEdit)
        nameListEdit->document()->setModified(false);

    hide();
    if (doodleButton->isChecked())
        emit doodleChosen();
    if (neighbors_.toolbar)
        neighbors_.toolbar->showOrRaise();
}

void SettingsDialog::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager (the close key) rather than by its close
    // button: nothing is saved, but the toolbar comes back so the teacher is
    // never left without it.
    PodiumWindow::closeEvent(event);
    if (event->isAccepted() && event->spontaneous() && neighbors_.toolbar)
        neighbors_.toolbar->showOrRaise();
}

void SettingsDialog::keyPressEvent(QKeyEvent *event)
{
    // The dialog stays above full-screen slide shows by standing outside the
    // window manager, so no window manager closes it on its close key: Esc
    // and Alt+F4 do here what the close key does elsewhere.
    if (!isCloseKey(event)) {
        PodiumWindow::keyPressEvent(event);
        return;
    }
    hide();
    if (neighbors_.toolbar)
        neighbors_.toolbar->showOrRaise();
}
