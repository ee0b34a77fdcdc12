// The error box shows what it reports as written: settings values and file
// names may hold anything, markup included.
#include "shell/error_report.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

// Throws a message full of markup through reportErrorsOf and inspects the box it opens. The box is
// modal and blocks the call, so a timer queued beforehand looks at its labels from inside the
// box's event loop.
TEST(ErrorBox, MarkupInTheMessageIsShownAsText)
{
    const std::string message = "bs=<b><font size=7>HUGE</font></b> <img src=file:///etc/passwd>";
    QString shownText;
    Qt::TextFormat shownFormat = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().contains(QLatin1String("HUGE"))) {
                shownText = label->text();
                shownFormat = label->textFormat();
            }
        }
        // Closes the box; without this reportErrorsOf would not return and the test would hang.
        box->accept();
    });
    EXPECT_FALSE(reportErrorsOf([&] { throw std::runtime_error(message); }));
    EXPECT_EQ(shownText, QString::fromStdString(message));
    EXPECT_EQ(shownFormat, Qt::PlainText);
}
