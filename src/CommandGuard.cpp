#include "CommandGuard.h"

#include "AppError.h"
#include "AppText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <algorithm>

namespace {

// A window manager draws the caption in a bold face of its own, often larger than the
// window's (desktops use 11 to 15 pixels), with the window-menu icon and up to three buttons
// beside it. A box only as wide as a short message has its caption elided ("CD Ve... 2000"),
// so the box is made wide enough for the caption in a bold 15-pixel face and four places of
// 24 pixels.
constexpr int kCaptionPixels = 15;
constexpr int kTitleBarPlaces = 4;
constexpr int kTitleBarPlaceWidth = 24;

void makeRoomForCaption(QMessageBox &box)
{
    QFont captionFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    captionFont.setBold(true);
    captionFont.setPixelSize(std::max(kCaptionPixels, QFontInfo(captionFont).pixelSize()));
    const int needed = QFontMetrics(captionFont).horizontalAdvance(box.windowTitle())
        + kTitleBarPlaces * kTitleBarPlaceWidth;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int spacer = std::max(0, needed - margins.left() - margins.right());
    grid->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A message that names a long path (up to 4096 bytes on Linux, most of it one word when the
// path has no spaces) would make the box wider than the screen, or wrapped, taller. Every line
// of the message is fitted to a few lines of half the screen's width, and every word to one
// line: what does not fit is elided in the middle, so the start of a path and its file name
// stay.
constexpr int kMostLinesPerMessageLine = 6;

QString fittedToScreen(const QString &message, const QFontMetrics &metrics)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int lineWidth = std::max(200, screen ? screen->availableGeometry().width() / 2 : 400);
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString &word : words) {
            if (metrics.horizontalAdvance(word) > lineWidth)
                word = metrics.elidedText(word, Qt::ElideMiddle, lineWidth);
        }
        line = metrics.elidedText(words.join(QLatin1Char(' ')), Qt::ElideMiddle,
                                  lineWidth * kMostLinesPerMessageLine);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void showErrorBox(const QString &message)
{
    const QString text = QString::fromStdString(errorBoxText(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Ok);
    box.setText(fittedToScreen(text, box.fontMetrics()));
    // Messages quote file contents and paths: never read them as rich text.
    box.setTextFormat(Qt::PlainText);
    makeRoomForCaption(box);
    box.exec();
}

void showPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    makeRoomForCaption(box);
    box.exec();
}

bool showPlainMessageOffering(const QString &text, const QString &buttonText)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    const QPushButton *offered = box.addButton(buttonText, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    makeRoomForCaption(box);
    box.exec();
    return box.clickedButton() == offered;
}

void showCurrentException() noexcept
{
    try {
        const ErrorReport error = currentErrorReport("finish this command");
        switch (error.kind) {
        case ErrorKind::Parse:
        case ErrorKind::Io:
        case ErrorKind::Limit:
        case ErrorKind::Memory:
        case ErrorKind::Internal:
            // Each kind is named so that a kind added later is decided on here: today every
            // one ends the command with its message in the box.
            showErrorBox(QString::fromStdString(error.message));
            break;
        }
    } catch (...) {
        // Showing the box failed as well (out of memory): nothing more can be said.
    }
}
