#include "shell/error_report.h"

#include "platform/stay_on_top.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {
void showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    // Messages quote file contents and names: shown as written, never read
    // as markup.
    box.setTextFormat(Qt::PlainText);
    // Podium's floating windows stay on top; so must the box that reports
    // something to the teacher, framed so that it can be moved off what it
    // is about.
    platform::keepAboveFramed(&box);
    box.exec();
}
} // namespace

bool reportErrorsOf(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}
