#pragma once

#include "settings/settings_dialog_logic.h"
#include "shell/color_notation.h"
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
class AnyShape;
class ClassList;
class PictureDrag;
class ColorDialog;
class ColorPanel;
class PictureButton;
class UpDown;

// Settings dialog: pointer kind and styles, doodle pen, name list, class
// mode. A small picture-shaped window that opens next to the mouse while the
// toolbar is put away; every showing reloads what the two files hold, and
// only its close button saves.
class SettingsDialog : public PodiumWindow {
    Q_OBJECT
public:
    // The dialog shows and edits `classList`, and saves it with the
    // settings. It puts the toolbar away while it is up; the pointer picture
    // floats above it.
    explicit SettingsDialog(ClassList &classList, NeighborWindows neighbors = {});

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
    // The class list's editor.
    QPlainTextEdit *nameListEdit = nullptr; // made at the first showing
    QCheckBox *groupCompetitionBox = nullptr;
    // Chinese or English, from Podium's next start.
    QComboBox *languageBox = nullptr;
    ColorDialog *colorDialog = nullptr;
    AnyShape *shape = nullptr;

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
    // The editor's whole text with "\n" between lines, exactly as typed.
    QString editorText() const;
    // The settings as the controls now stand, as a close would save them.
    DialogSettings settingsInControls() const;

    // Dragging by the background picture, with a press point of its own.
    PictureDrag *drag_ = nullptr;

    // A list short enough to edit by hand stands in the editor; of a longer
    // one, which only the class list holds whole, the editor shows the
    // start, read-only.
    void showList();
    // What the teacher typed goes into the class list at once, so that the
    // roll call draws from it even before a save.
    void takeListEdits();

    ClassList &classList_;
    bool listInEditor_ = true;
    // The editor is being filled from the class list, not edited.
    bool showingList_ = false;
    // Until the first showing the list stays out of the editor.
    bool shownOnce_ = false;

    // The pen colour as the file notation has it (it may name a desktop
    // colour, which has no fixed screen colour).
    ColorValue penColor_ = kColorRed;
    // What this showing showed, to write back only what the teacher changed;
    // none when a value could not be read (the close then writes what the
    // dialog shows instead).
    std::optional<DialogSettings> shownSettings_;
    // The language the settings file named when the dialog was shown; empty
    // while Podium follows the system.
    QString savedLanguage_;
    NeighborWindows neighbors_;
};
