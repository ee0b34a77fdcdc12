#pragma once

#include "pointer/settings_dialog_logic.h"
#include "shell/color_notation.h"
#include "shell/name_list_file.h"
#include "shell/name_list_source.h"
#include "shell/neighbor_windows.h"
#include "shell/podium_window.h"
#include "shell/settings_choices.h"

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
class AnyShape;
class PictureDrag;
class ColorDialog;
class ColorPanel;
class PictureButton;
class UpDown;

// Settings dialog: pointer kind and styles, doodle pen, name list, class
// mode. A small picture-shaped window that opens next to the mouse while the
// toolbar is put away; every showing reloads what the two files hold, and
// only its close button saves.
class SettingsDialog : public PodiumWindow, public NameListSource {
    Q_OBJECT
public:
    // The dialog puts the toolbar away while it is up; the pointer picture
    // floats above it.
    explicit SettingsDialog(NeighborWindows neighbors = {});
    ~SettingsDialog() override;
    void initialize() override;

    QLabel *backgroundLabel = nullptr;
    PictureButton *closeButton = nullptr;
    QGroupBox *pointerBox = nullptr;
    QGroupBox *doodleBox = nullptr;
    QLabel *penColorLabel = nullptr;
    QLabel *widthLabel = nullptr;
    QLabel *doodleStyleLabel = nullptr;
    ColorPanel *penColorPanel = nullptr;
    QLineEdit *widthEdit = nullptr; // made at the first showing
    UpDown *widthUpDown = nullptr;
    QComboBox *doodleStyleBox = nullptr;
    QRadioButton *doodleButton = nullptr;
    QRadioButton *cursorButton = nullptr;
    QGroupBox *cursorBox = nullptr;
    QLabel *cursorStyleLabel = nullptr;
    QComboBox *cursorStyleBox = nullptr;
    QGroupBox *nameListBox = nullptr;
    // The class name list, held here for the whole run.
    QPlainTextEdit *nameListEdit = nullptr; // made at the first showing
    QCheckBox *groupCompetitionBox = nullptr;
    ColorDialog *colorDialog = nullptr;
    AnyShape *shape = nullptr;

    // The list's real lines, as the file holds them, from the editor.
    QStringList currentNameListLines() override;

    void choosePenColor();
    void chooseDoodle();
    void chooseCursorPointer();
    void saveAndClose();

signals:
    // The class mode as the file holds it, at each showing and each save.
    void classModeChanged(ClassMode mode);
    // A save chose the doodle kind (the dialog has just gone): a cursor
    // picture that is up gives way to the doodle pen.
    void doodleChosen();

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyKind(bool doodle);
    void setPenColor(ColorValue color);
    // The list's whole text with "\n" between lines, exactly as typed.
    QString nameListText() const;
    // The settings as the controls now stand, as a close would save them.
    DialogSettings settingsInControls() const;
    // The list as a close saves it: nothing when the teacher did not edit
    // it and the file is there.
    std::optional<QString> listToSave() const;

    // Dragging by the background picture, with a press point of its own.
    PictureDrag *drag_ = nullptr;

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
    ColorValue penColor_ = kColorRed;
    // What this showing showed, to write back only what the teacher changed;
    // none when a value could not be read (the close then writes what the
    // dialog shows instead).
    std::optional<DialogSettings> shownSettings_;
    NameListFile nameList_;
    NeighborWindows neighbors_;
};
