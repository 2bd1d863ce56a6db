/*
 * Builds a fixed-size About dialog from stored twips positions and wires its controls to their
 * actions. Esc and the OK button take one path: reject clicks cmdOK, whose handler closes the
 * window, and closing destroys it. The system-information button hands over to StartSysInfo, and
 * the website label opens its own text through the shell. Child order in the constructor matters,
 * since it sets the stacking.
 */
#include "about/frmAbout.h"

#include "about/AboutConstants.h"
#include "about/AboutPictures.h"
#include "about/ClickableLabel.h"
#include "about/LineControl.h"
#include "about/SysInfo.h"
#include "platform/forms/Taskbar.h"
#include "platform/system/ShellExecute.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace about;

namespace {

QFont fontOf(QStringView family, qreal pointSize)
{
    QFont font(family.toString());
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

// Lists both families so that Qt falls back to the second when the first is not installed.
QFont dialogFont(qreal pointSize)
{
    QFont font = fontOf(kDialogFontFamily, pointSize);
    font.setFamilies({kDialogFontFamily.toString(), kDialogFontFallback.toString()});
    return font;
}

// Gives back the label it was handed, so creation and set-up fit in one expression. The font is
// left to the caller.
QLabel *textLabel(QLabel *label, QStringView name, const QString &text, TwipsRect place)
{
    label->setObjectName(name.toString());
    // Keeps Qt from guessing at rich text, so markup characters in the text show as they are.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(place.toPixels());
    return label;
}

void colourText(QWidget *widget, QRgb colour)
{
    // Changes a copy of the widget's palette, so its other colours stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    widget->setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // The object goes away after closing, so a pointer kept elsewhere must notice that, as a
    // QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption.toString());
    // At 15 twips to a pixel this is 382 by 219 pixels at (236, 154).
    setGeometry(kClientArea.toPixels());
    setFixedSize(kClientArea.toPixels().size());
    setFont(dialogFont(kDialogFontPointSize));
    const QIcon icon = programIcon(kIconResource.toString());
    if (!icon.isNull())
        setWindowIcon(icon);

    // Created in the stored order, which is also the order they stack in.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(kText1Place.toPixels());
    Text1->setPlainText(description());
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the text box would keep the Tab key for itself and break the tab chain set
    // below.
    Text1->setTabChangesFocus(true);
    Text1->setFocusPolicy(Qt::StrongFocus);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setFocusPolicy(Qt::StrongFocus);
    // Its own back, the usual face colour, not the window's white.
    picIcon->setAutoFillBackground(true);
    picIcon->setBackgroundRole(QPalette::Button);
    QRect iconPlace = kPicIconPlace.toPixels();
    if (!icon.isNull()) {
        picIcon->setPixmap(icon.pixmap(QSize(kIconSize, kIconSize)));
        // frameWidth covers one side. A WinPanel frame is 2 pixels wide, so the label becomes 32 +
        // 4 = 36 pixels square and the icon fits uncropped.
        const int border = 2 * picIcon->frameWidth();
        iconPlace.setSize(QSize(kIconSize + border, kIconSize + border));
    }
    picIcon->setGeometry(iconPlace);

    cmdOK = new QPushButton(kOKCaption.toString(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(kCmdOKPlace.toPixels());
    // Lets Enter press OK while no other button has the focus.
    cmdOK->setDefault(true);

    cmdSysInfo = new QPushButton(kSysInfoCaption.toString(), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(kCmdSysInfoPlace.toPixels());

    Label2 = textLabel(new QLabel(this), u"Label2", kTitle.toString(), kLabel2Place);
    Label2->setFont(dialogFont(kTitleFontPointSize));
    // An opaque band in the highlight colour, which stands for the caption
    // colour here.
    Label2->setAutoFillBackground(true);
    Label2->setBackgroundRole(QPalette::Highlight);
    // Set explicitly because Qt would otherwise pair a Highlight background with the
    // HighlightedText colour.
    Label2->setForegroundRole(QPalette::WindowText);

    Label1 = textLabel(new QLabel(this), u"Label1", contactLine(), kLabel1Place);
    Label1->setFont(fontOf(kLabelFontFamily, kLabelFontPointSize));
    colourText(Label1, kLinkColour);

    // Both lines start at (8, 144). This one is 371 by 1 pixels and the white one 370 by 2, so the
    // grey covers the white's upper row and the lower row stays white.
    Line1[1] = new LineControl(QColor(kLine1Colours[1]), this);
    Line1[1]->setObjectName(QStringLiteral("Line1_1"));
    Line1[1]->setGeometry(kLine1Places[1].toPixels());

    // Assigned before textLabel, which returns a plain QLabel pointer; the clicked signal needs
    // the ClickableLabel type.
    lblWebsite = new ClickableLabel(this);
    textLabel(lblWebsite, u"lblWebsite", homePage(), kLblWebsitePlace);
    QFont linkFont = fontOf(kLabelFontFamily, kLabelFontPointSize);
    linkFont.setUnderline(true);
    lblWebsite->setFont(linkFont);
    colourText(lblWebsite, kLinkColour);
    lblWebsite->setCursor(pointingHandCursor(kHandCursorResource.toString(), kHandCursorHotSpot));

    Line1[0] = new LineControl(QColor(kLine1Colours[0]), this);
    Line1[0]->setObjectName(QStringLiteral("Line1_0"));
    Line1[0]->setGeometry(kLine1Places[0].toPixels());
    // The grey line goes over the white one, or the white back would swallow
    // the whole separator.
    Line1[0]->stackUnder(Line1[1]);

    // Each call places its second widget right after its first, so the calls must run in chain
    // order. Label1 and Label2 take no focus, so Tab passes over them.
    QWidget::setTabOrder(cmdOK, picIcon);
    QWidget::setTabOrder(picIcon, cmdSysInfo);
    QWidget::setTabOrder(cmdSysInfo, lblWebsite);
    QWidget::setTabOrder(lblWebsite, Text1);
    QWidget::setTabOrder(Text1, Label1);
    QWidget::setTabOrder(Label1, Label2);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(lblWebsite, &ClickableLabel::clicked, this, &frmAbout::lblWebSite_Click);

    platform::keepOffTaskbar(this);
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::lblWebSite_Click()
{
    // The label's text is the address itself, so changing what is shown also changes what is
    // opened.
    platform::ShellExecuteA(this, "open", lblWebsite->text().toLocal8Bit().constData(), nullptr, nullptr,
                            platform::SW_SHOWNORMAL);
}

void frmAbout::reject()
{
    // Goes through the button rather than calling close, so whatever is connected to its clicked
    // signal runs for Esc as well.
    cmdOK->click();
}

void frmAbout::paintEvent(QPaintEvent *)
{
    // Paints the back white whatever the palette says; the child widgets draw over it.
    QPainter(this).fillRect(rect(), QColor(kBackColour));
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // Closing is all the close box does; QDialog would turn it into a reject,
    // which here means pressing OK.
    event->accept();
}
