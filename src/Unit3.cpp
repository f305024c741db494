#include "Unit3.h"

#include "ImageList.h"
#include "ScreenLook.h"
#include "TURLLabel.h"
#include "WindowFrameHints.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <array>
#include <string_view>

TAboutBox *AboutBox = nullptr;

namespace {

const QColor kTeal(0, 128, 128);

// A panel with a lowered outer and a raised inner bevel, one pixel each: an etched groove.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        drawBevel(p, outer, shadow, light);
        drawBevel(p, inner, light, shadow);
    }

private:
    static void drawBevel(QPainter &p, const QRect &r, const QColor &topLeft,
                          const QColor &bottomRight)
    {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

// The box's controls in the order the builder makes them, each in its parent: the panels'
// controls in their panel.
constexpr char kHomePageAddress[] = "https://cdvennix.example.org/";
using Size = FormPlace::Size;
constexpr std::array kPlaces {
    FormPlace {"Panel1", QRect(8, 8, 217, 129)},
    FormPlace {"ProgramIcon", QRect(16, 16, 41, 41)},
    FormPlace {"ProductName", QRect(64, 16, 133, 16), "CD Vennix Designer", nullptr,
               Size::GrowsToText},
    FormPlace {"Version", QRect(64, 40, 53, 13), "Version 1.1", nullptr, Size::GrowsToText},
    FormPlace {"Copyright", QRect(8, 64, 201, 13), "Copyright \xC2\xA9 2000 Talmerin"},
    FormPlace {"URLLabel1", QRect(8, 80, 201, 13), kHomePageAddress, "Go to Talmerin"},
    FormPlace {"Comments", QRect(48, 96, 121, 31),
               "\"It's so easy that even my boss can use it!\""},
    FormPlace {"OKButton", QRect(87, 252, 66, 25), "OK"},
    FormPlace {"Panel2", QRect(8, 144, 217, 105)},
    FormPlace {"Label1", QRect(8, 8, 201, 57), ""},
    FormPlace {"Image1", QRect(8, 80, 30, 14)},
    FormPlace {"URLLabel2", QRect(52, 72, 115, 26), "National Red Cross and Red Crescent Societies",
               "Go to IFRC", Size::PlacedByText},
    FormPlace {"Image2", QRect(176, 80, 30, 14)},
};

// A row by its name, found while compiling: a name the table lacks does not compile.
consteval std::size_t rowOf(std::string_view name)
{
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (kPlaces[i].name == name)
            return i;
    }
    throw "the box has no control of that name";
}

// A control at its place, under its name.
template<typename Control> Control *placed(Control *control, const FormPlace &place)
{
    control->setObjectName(QLatin1String(place.name));
    control->setGeometry(place.geometry);
    if (place.hint)
        control->setToolTip(QString::fromUtf8(place.hint));
    return control;
}

QFrame *makePanel(QWidget *parent, const FormPlace &place)
{
    return placed(new BevelPanel(parent), place);
}

QLabel *makeLabel(QWidget *parent, const FormPlace &place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool wordWrap = false)
{
    auto *label = placed(new QLabel(QString::fromUtf8(place.caption), parent), place);
    label->setAlignment(alignment);
    label->setWordWrap(wordWrap);
    setFixedTextColor(*label, kTeal);
    return label;
}

QLabel *makeImage(QWidget *parent, const FormPlace &place, const QPixmap &pixmap, bool stretch)
{
    auto *image = placed(new QLabel(parent), place);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(stretch);
    image->setPixmap(pixmap);
    return image;
}

TURLLabel *makeLink(QWidget *parent, const FormPlace &place, const QString &address)
{
    auto *link = placed(new TURLLabel(parent), place);
    link->setText(QString::fromUtf8(place.caption));
    link->URL = address;
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return link;
}

} // namespace

const char *const TAboutBox::kHomePage = kHomePageAddress;
const char *const TAboutBox::kNationalSocietiesDirectory
    = "https://www.ifrc.org/national-societies-directory";

QImage TAboutBox::emblem()
{
    const QColor grey(192, 192, 192);
    const QColor red(237, 28, 36);
    QImage image(23, 12, QImage::Format_RGB32);
    image.fill(grey);
    QPainter p(&image);
    // The cross: two 4-pixel bars over a 10 x 10 square, one pixel in from the left.
    p.fillRect(4, 1, 4, 10, red);
    p.fillRect(1, 4, 10, 4, red);
    // The crescent: a red disc with a grey disc over its right part, opening to the right.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QRectF(12.5, 1.0, 10.0, 10.0));
    p.setBrush(grey);
    p.drawEllipse(QRectF(15.5, 1.5, 8.5, 9.0));
    return image;
}

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(233, 280);
    setFont(formFont());

    Panel1 = makePanel(this, kPlaces[rowOf("Panel1")]);
    const QPixmap icon = programIcon().pixmap(32, 32);
    ProgramIcon = makeImage(Panel1, kPlaces[rowOf("ProgramIcon")], icon, true);
    ProductName = makeLabel(Panel1, kPlaces[rowOf("ProductName")]);
    QFont productFont = formFont();
    productFont.setPixelSize(pixelsForPoints(10));
    productFont.setBold(true);
    ProductName->setFont(productFont);
    Version = makeLabel(Panel1, kPlaces[rowOf("Version")]);
    // These two size themselves to their text: they grow where this font is wider.
    for (QLabel *label : {ProductName, Version})
        label->resize(label->size().expandedTo(label->sizeHint()));
    Copyright = makeLabel(Panel1, kPlaces[rowOf("Copyright")], Qt::AlignHCenter | Qt::AlignTop);

    URLLabel1 = makeLink(Panel1, kPlaces[rowOf("URLLabel1")], QString::fromLatin1(kHomePage));

    Comments = makeLabel(Panel1, kPlaces[rowOf("Comments")], Qt::AlignHCenter | Qt::AlignTop, true);

    const FormPlace &ok = kPlaces[rowOf("OKButton")];
    OKButton = new QPushButton(QString::fromUtf8(ok.caption), this);
    OKButton->setObjectName(QLatin1String(ok.name));
    OKButton->setGeometry(ok.geometry);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    Panel2 = makePanel(this, kPlaces[rowOf("Panel2")]);
    Label1 = makeLabel(Panel2, kPlaces[rowOf("Label1")], Qt::AlignHCenter | Qt::AlignTop, true);
    const QPixmap emblemPixmap = QPixmap::fromImage(emblem());
    Image1 = makeImage(Panel2, kPlaces[rowOf("Image1")], emblemPixmap, false);

    const FormPlace &societies = kPlaces[rowOf("URLLabel2")];
    URLLabel2 = makeLink(Panel2, societies, QString::fromLatin1(kNationalSocietiesDirectory));
    URLLabel2->setWordWrap(true);
    // Two lines at its width in the original face. A wider face would push a third line out
    // of the panel, so the label first widens, about its centre, into the room between the
    // emblems (by up to 16 pixels); only then does it take more lines.
    const QRect start = societies.geometry;
    for (int width = start.width(); width <= start.width() + 16; width += 2) {
        URLLabel2->setGeometry(start.x() - (width - start.width()) / 2, start.y(), width,
                               start.height());
        if (URLLabel2->heightForWidth(width) <= start.height())
            break;
    }
    URLLabel2->resize(URLLabel2->width(),
                      std::max(start.height(), URLLabel2->heightForWidth(URLLabel2->width())));

    Image2 = makeImage(Panel2, kPlaces[rowOf("Image2")], emblemPixmap, false);

    OKButton->setFocus();
}

std::span<const FormPlace> TAboutBox::places()
{
    return kPlaces;
}

// Escape closes nothing here: the box has no cancel button.
void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before the window is mapped: no window menu and no buttons in the title bar.
    requestTitleOnlyFrame(*this);
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    OKButton->setFocus();
}
