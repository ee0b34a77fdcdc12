#pragma once

#include "pointer/settings_dialog_logic.h"
#include "shell/colour_notation.h"
#include "shell/name_list_file.h"
#include "shell/podium_window.h"

#include <QColor>
#include <QPoint>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QThread;
class TAnyShape;
class PictureDrag;
class TColorDialog;
class TColorPanel;
class TPicButton;
class TUpDown;

// Settings dialog: pointer kind and styles, doodle pen, name list, class
// mode. A small picture-shaped window that opens next to the mouse while the
// toolbar is put away; every showing reloads what the two files hold, and
// only its close button saves.
class Tjbset_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tjbset_frm();
    ~Tjbset_frm() override;
    void FormCreate() override;

    QLabel *Image1 = nullptr;
    TPicButton *close_pbtn = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    TColorPanel *bs_panel = nullptr;
    QLineEdit *bc_Edit = nullptr; // made at the first showing
    TUpDown *UpDown1 = nullptr;
    QComboBox *ty_cmbox = nullptr;
    QRadioButton *ty_rbtn = nullptr;
    QRadioButton *gb_rbtn = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *th_cmbox = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    // The class name list, held here for the whole run.
    QPlainTextEdit *Memo1 = nullptr; // made at the first showing
    QCheckBox *fzjs_cbox = nullptr;
    TColorDialog *ColorDialog1 = nullptr;
    TAnyShape *AnyShape1 = nullptr;

    // The list's real lines, as the file holds them (a line the editor wraps
    // on screen is still one line); a final empty line after the last line
    // break is not counted. The roll call reads names from here; a list
    // that is still being read is waited for.
    QStringList NameListLines();

    void bs_panelClick();
    void ty_rbtnClick();
    void gb_rbtnClick();
    void close_pbtnClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyKind(bool doodle);
    void setPenColour(ColourValue colour);
    // The list's whole text with "\n" between lines, exactly as typed.
    QString memoText() const;
    // The settings as the controls now stand, as a close would save them.
    DialogSettings settingsInControls() const;
    // The list as a close saves it: nothing when the teacher did not edit
    // it and the file is there.
    std::optional<QString> listToSave() const;

    // Dragging by the background picture, with a press point of its own.
    PictureDrag *Image1Drag = nullptr;

    // The class list is read on a worker thread, so that a list of many
    // megabytes never holds up the screen, and read again at a showing only
    // when the file has changed or the teacher's unsaved edits are to be
    // dropped. Starts reading unless a read is running.
    void startListRead();
    // Waits for a running read and takes its outcome: the list goes into
    // the editor; a failure's message is returned (empty when it worked).
    QString finishListRead();
    // A list short enough to edit by hand stands in the editor; a longer one
    // is kept whole in listText_, shown in part, read-only.
    void showList(QString text);

    QThread *listReader_ = nullptr;
    int listReadNumber_ = 0;
    NameListFile::Reading listReading_;
    QString listSignature_;
    QString listText_;
    bool listInEditor_ = true;
    // Until the first showing the list read stays out of the editor.
    bool shownOnce_ = false;
    std::optional<QString> unshownList_;

    // The pen colour as the file notation has it (it may name a desktop
    // colour, which has no fixed screen colour).
    ColourValue penColour_ = kColourRed;
    // What this showing showed, to write back only what the teacher changed;
    // none when a value could not be read (the close then writes what the
    // dialog shows instead).
    std::optional<DialogSettings> shownSettings_;
    NameListFile nameList_;
};
