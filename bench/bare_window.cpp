// The least a Qt Widgets program pays to put a main window like the program's on screen: a
// QMainWindow with a menu bar, four tabs and a status bar, with nothing behind them. Paired with
// the program by bench/startup_ratio.sh.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char *menu : {"&File", "&Edit", "&Options", "&Help"}) {
        QMenu *items = window.menuBar()->addMenu(QString::fromLatin1(menu));
        items->addAction(QStringLiteral("&First"));
        items->addAction(QStringLiteral("&Second"));
    }
    auto *tabs = new QTabWidget(&window);
    for (const char *page : {"Text", "Colors", "Image", "Tracks"})
        tabs->addTab(new QLabel(QString::fromLatin1(page)), QString::fromLatin1(page));
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
