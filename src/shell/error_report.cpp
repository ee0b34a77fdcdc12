#include "shell/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {
void showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    // Podium's floating windows stay on top; so must the box that reports
    // something to the teacher.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
} // namespace

bool ReportErrorsOf(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}
