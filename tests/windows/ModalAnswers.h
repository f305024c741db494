#pragma once
// Answering the modal windows that a command opens, for the widget tests.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// What a modal message box showed, and how the test answered it.
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using Answer = std::function<void(QWidget *)>;

// Answers the modal windows that open next, one answer each in the order they open, and
// records the message boxes among them. Make it before the action that opens them; it stops
// when it goes out of scope. A window that nobody answers is closed after twenty seconds,
// failing the test, so that no test hangs.
class ModalAnswers
{
public:
    explicit ModalAnswers(std::vector<Answer> answers)
        : answers_(std::move(answers))
        , seen_(answers_.size())
    {
        deadline_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(20);
    }

    const SeenBox &seen(std::size_t index) const { return seen_.at(index); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (deadline_.elapsed() > 20000) {
            ADD_FAILURE() << "a modal window was not answered";
            timer_.stop();
            if (modal)
                modal->close();
            return;
        }
        // Answered already, or not ours to answer (the deadline closes it).
        if (!modal || modal == current_.data() || next_ == answers_.size())
            return;
        // A window is answered on the poll after the one that first sees it, from the event
        // loop of its own exec(): one answered while it is still being shown would be closed
        // before its loop starts, and the loop would wait for it for ever.
        if (modal != waiting_.data()) {
            waiting_ = modal;
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            SeenBox &s = seen_[next_];
            s.seen = true;
            s.title = box->windowTitle();
            s.text = box->text();
            s.icon = box->icon();
            s.buttons = box->standardButtons();
            s.defaultButton = box->standardButton(box->defaultButton());
        }
        current_ = modal;
        answers_[next_++](modal);
        // Each window has its own time: on a busy machine a save and a file dialog's first
        // folder listing can take seconds.
        deadline_.restart();
    }

    std::vector<Answer> answers_;
    std::vector<SeenBox> seen_;
    std::size_t next_ = 0;
    QPointer<QWidget> current_;
    QPointer<QWidget> waiting_;
    QElapsedTimer deadline_;
    QTimer timer_;
};

// Types a full path into a file dialog and presses its Open or Save button.
inline Answer chooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

inline void pressOk(QWidget *modal)
{
    static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
}
