#pragma once

#include <QStringList>

// Where the class list stands as the teacher last left it, unsaved edits
// included. The roll call draws from it; ClassList (shell/class_list.h),
// which the settings dialog edits, provides it.
class NameListSource {
public:
    // The list's real lines (a line an editor wraps is still one line); a
    // final empty line after the last line break is not counted. A list
    // still being read is waited for.
    virtual QStringList currentNameListLines() = 0;

protected:
    ~NameListSource() = default;
};
