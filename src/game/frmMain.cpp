/*
 * Builds the game window and carries it from one game to the next. The constructor creates the
 * controls and the menu, lets the layers attach and then starts the first game through Form_Load.
 * mnuFileNewGame_Click copies limit and scores into the window, resets keys and figure, picks a
 * word and has the wordboard functions lay it out and print it on m_surface. Board, scores and
 * limit are members shared with the timed mode, and the signals tell listeners when to read them.
 */
#include "game/frmMain.h"

#include "game/ClientArea.h"
#include "game/MainWindowLayout.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/FixedSize.h"
#include "platform/forms/FontFamily.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/WindowTraits.h"
#include "platform/pictures/BuiltInPicture.h"
#include "platform/program/Random.h"
#include "words/WordTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

QFont gameFont(const char *family, double pointSize, bool bold)
{
    QFont font{platform::installedFamily(QString::fromLatin1(family))};
    // The sizes in the layout include fractions such as 15.75, which the integer setPointSize
    // could not hold.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A label that paints its own box in its window colour. Filled by Qt as an
// opaque background instead, the box would be cut out of the area behind it,
// and the background picture would then be drawn around it through a clip
// Qt paints row by row on helper threads rather than copying it at once.
class BoxLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The painter is a temporary that ends with this statement. QLabel::paintEvent opens its
        // own painter on the same widget, and Qt allows only one at a time. Filling first leaves
        // the text and the frame on top.
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
        QLabel::paintEvent(event);
    }
};

// Makes either a plain caption, which lets the area behind it show through, or a white box with a
// one-pixel frame. The box needs BoxLabel, which reads its fill from the Window colour set below.
QLabel *makeLabel(QWidget *parent, const QRect &place, const QFont &font, Qt::Alignment alignment,
                  bool whiteBoxWithBorder)
{
    QLabel *label = whiteBoxWithBorder ? new BoxLabel(parent) : new QLabel(parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setFocusPolicy(Qt::NoFocus);
    if (whiteBoxWithBorder) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    return label;
}

QRadioButton *makeOption(QWidget *parent, const QRect &place, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setGeometry(place);
    option->setFont(gameFont(layout::kFontFamily, layout::kOptionPointSize, false));
    // Buttons fill with the button colour by default; the choices' back colour
    // is the window colour of their palette.
    option->setBackgroundRole(QPalette::Window);
    option->setAutoFillBackground(true);
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, Qt::white);
    option->setPalette(palette);
    return option;
}

} // namespace

// The order matters: the controls exist before the menu, the tab order and the layers that refer
// to them, and Form_Load comes after installLayers so that the layers hear the first gameStarted.
// Sizing and centring wait until the content is complete.
frmMain::frmMain(LayerInstaller installLayers, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(layout::kTitle));
    setWindowIcon(platform::builtInIcon(QStringLiteral("icon.ico")));
    // A fixed frame: no sizing border and no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_surface.setFont(gameFont(layout::kFontFamily, layout::kBoardPointSize, true));
    m_surface.setForeColor(platform::toQColor(layout::kBlack));

    m_clientArea = new ClientArea(m_surface, this);
    m_clientArea->setFixedSize(layout::kClientWidth, layout::kClientHeight);
    m_clientArea->setFont(m_surface.font());
    m_clientArea->setPicture(platform::builtInPicture(QStringLiteral("background.jpg")));
    setCentralWidget(m_clientArea);

    CommonDialog1 = new platform::CommonDialog;
    createControls();
    createMenu();
    setTabOrderOfControls();
    if (installLayers)
        installLayers(*this);

    // layout() is the widget's member function, while layout:: elsewhere names the namespace of
    // constants. The constraint ties the window to its size hint, which follows from the fixed
    // client area and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    platform::skipTaskbar(this);
    platform::keepFixedSize(this);

    Form_Load();

    adjustSize();
    platform::centreOnScreen(this);
    platform::takeFocusWhenFramed(this);
}

frmMain::~frmMain()
{
    // The dialog is created without a parent, so Qt does not delete it along with the window's
    // children.
    delete CommonDialog1;
}

void frmMain::createControls()
{
    QWidget *area = m_clientArea;
    const QFont caption = gameFont(layout::kFontFamily, layout::kCaptionPointSize, false);

    // Gallows first, so the figure and the labels lie on top of it.
    Image1 = new platform::PictureBox(layout::kImage1, area);
    Image1->setPicture(platform::builtInPicture(QStringLiteral("post.bmp")));
    Image2 = new platform::PictureBox(layout::kImage2, area);
    Image2->setPicture(platform::builtInPicture(QStringLiteral("beam.bmp")));
    Line2 = new platform::LineControl(layout::kLine2From, layout::kLine2To, layout::kLine2Width, area);
    Line4 = new platform::LineControl(layout::kLine4From, layout::kLine4To, layout::kLine4Width, area);
    Line1 = new platform::LineControl(layout::kLine1From, layout::kLine1To, layout::kLine1Width, area);

    // lnBody and kBody both have five entries and share the index: body first, then the arms, then
    // the legs. A change to one length needs the same change to the other.
    for (std::size_t i = 0; i < lnBody.size(); ++i) {
        const layout::BodyLine &piece = layout::kBody[i];
        lnBody[i] = new platform::LineControl(piece.from, piece.to, piece.width, area);
        lnBody[i]->hide();
    }
    shpHead = new platform::CircleShape(layout::kHead, layout::kHeadBorderWidth, area);
    shpHead->hide();
    // The face takes the same rectangle as the head and is created after it, which stacks it on
    // top of the circle.
    Image3 = new platform::PictureBox(layout::kHead, area);
    Image3->setPicture(platform::builtInPicture(QStringLiteral("face.gif")));
    Image3->hide();

    Label6 = makeLabel(area, layout::kLabel6, caption, Qt::AlignHCenter | Qt::AlignTop, false);
    Label6->setText(QStringLiteral("Pelit"));
    Label5 = makeLabel(area, layout::kLabel5, gameFont(layout::kFontFamily, layout::kGamesPointSize, false),
                       Qt::AlignHCenter | Qt::AlignTop, true);
    Label2 = makeLabel(area, layout::kLabel2, caption, Qt::AlignHCenter | Qt::AlignTop, false);
    Label2->setText(QStringLiteral("Voitot"));
    Label1 = makeLabel(area, layout::kLabel1, gameFont(layout::kFontFamily, layout::kWinsPointSize, false),
                       Qt::AlignHCenter | Qt::AlignTop, true);

    Label3 =
        makeLabel(area, layout::kLabel3, gameFont(layout::kFontFamily, layout::kLossWordPointSize, false),
                  Qt::AlignLeft | Qt::AlignTop, false);
    Label3->setWordWrap(true);
    QPalette lossPalette = Label3->palette();
    lossPalette.setColor(QPalette::WindowText, platform::toQColor(layout::kLossWordColor));
    Label3->setPalette(lossPalette);

    Label4 = makeLabel(area, layout::kLabel4, gameFont(layout::kSerifFamily, layout::kBoardPointSize, true),
                       Qt::AlignHCenter | Qt::AlignTop, true);
    Label4->setText(QStringLiteral("10"));
    Option1 = makeOption(area, layout::kOption1, QStringLiteral("10 sek"));
    Option2 = makeOption(area, layout::kOption2, QStringLiteral("20 sek"));
    Option3 = makeOption(area, layout::kOption3, QStringLiteral("30 sek"));
    // Selected before the handlers are connected, so Option1_Click does not run here. The text
    // "10" set above and the default limit already agree with this choice.
    Option1->setChecked(true);
    Command2 = new QPushButton(QStringLiteral("Aloita"), area);
    Command2->setGeometry(layout::kCommand2);
    Command2->setFont(gameFont(layout::kFontFamily, layout::kBoardPointSize, false));
    Command2->setAutoDefault(false);
    for (QWidget *control : std::initializer_list<QWidget *>{Label4, Option1, Option2, Option3, Command2})
        control->hide();

    // A choice runs its handler when it becomes selected, as a click on it would.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires for the button that loses the selection; without this check its
        // handler would run too and could overwrite the new time.
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);

    Line5 = new platform::LineControl(layout::kLine5From, layout::kLine5To, 1, area);
    Line6 = new platform::LineControl(layout::kLine6From, layout::kLine6To, 1, area);
    const QString captions = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");
    // The captions hold 28 characters, one for each key, and the index i is what cmdLetter_Click
    // receives. Key 0 stands at x 12 and key 1 at 36, with 3 pixels between them; key 27 starts at
    // 660 and ends at 681, inside the 705-pixel client width.
    for (int i = 0; i < layout::kKeyCount; ++i) {
        auto *key = new platform::LetterKey(i, QString(captions.at(i)), area);
        key->setGeometry(layout::kKeyLeft + layout::kKeyPitch * i, layout::kKeyTop, layout::kKeySize,
                         layout::kKeySize);
        key->setFont(gameFont(layout::kFontFamily, layout::kBoardPointSize, true));
        key->setBackColor(platform::toQColor(layout::kWhite));
        connect(key, &platform::LetterKey::clickedIndex, this, &frmMain::cmdLetter_Click);
        cmdLetter[static_cast<std::size_t>(i)] = key;
    }

    Timer1 = new platform::FormTimer(this);
    Timer1->setInterval(layout::kTimerInterval);
    // The timer stays enabled for the whole run but acts only while a timed
    // game counts down; in between it sleeps on its beat instead of waking
    // the program every second. "Aloita" wakes it.
    connect(Timer1, &platform::FormTimer::timeout, this, [this] {
        Timer1_Timer();
        // Tested after the handler, so the beat on which the time runs out already puts the timer
        // to sleep.
        if (!timeLimit.running)
            Timer1->sleep();
    });
    Timer1->start();
}

void frmMain::createMenu()
{
    QMenuBar *bar = menuBar();
    // Builds one menu entry and ties it to a member function of the window. An entry without a
    // shortcut argument gets an empty key sequence, which means no key.
    auto item = [this](QMenu *menu, const QString &caption, bool checked, void (frmMain::*handler)(),
                       const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(caption);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        auto *menuItem = new platform::MenuItem(action, checked);
        // The handler pointer is captured by value because the click comes long after this
        // helper's parameters are gone.
        menuItem->onClick([this, handler] { (this->*handler)(); });
        return menuItem;
    };

    QMenu *mnuFile = bar->addMenu(QStringLiteral("Asetukset"));
    QMenu *tausta = mnuFile->addMenu(QStringLiteral("Tausta"));
    kuva = item(tausta, QStringLiteral("Kuva"), false, &frmMain::kuva_Click);
    tausta->addSeparator();
    väri = item(tausta, QStringLiteral("Väri"), false, &frmMain::väri_Click);
    mnuFile->addSeparator();
    QMenu *mnfiletime = mnuFile->addMenu(QStringLiteral("Aikarajoitus"));
    mnuon = item(mnfiletime, QStringLiteral("Päällä"), false, &frmMain::mnuon_Click);
    mnfiletime->addSeparator();
    // The initial marks must match the starting state: the limit is off, as is showWordOnLoss,
    // hence the two "Pois" entries checked in these menus.
    mnuoff = item(mnfiletime, QStringLiteral("Pois"), true, &frmMain::mnuoff_Click);
    mnuFile->addSeparator();
    QMenu *sana = mnuFile->addMenu(QStringLiteral("Sanan näyttö"));
    näytäsana = item(sana, QStringLiteral("Päällä"), false, &frmMain::näytäsana_Click);
    sana->addSeparator();
    älänäytä = item(sana, QStringLiteral("Pois"), true, &frmMain::älänäytä_Click);
    mnuFile->addSeparator();
    QMenu *musiikki = mnuFile->addMenu(QStringLiteral("Taustamusiikki"));
    musa_on = item(musiikki, QStringLiteral("Valitse"), false, &frmMain::musa_on_Click);
    musiikki->addSeparator();
    musa_off = item(musiikki, QStringLiteral("Pois"), false, &frmMain::musa_off_Click);
    mnuFile->addSeparator();
    mnuFileNewGame = item(mnuFile, QStringLiteral("Uusi peli"), false, &frmMain::mnuFileNewGame_Click,
                          QKeySequence(Qt::Key_F1));
    mnuFile->addSeparator();
    mnuFileExit =
        item(mnuFile, QStringLiteral("Ulos"), false, &frmMain::mnuFileExit_Click, QKeySequence(Qt::Key_F2));

    QMenu *rop = bar->addMenu(QStringLiteral("Ohjelmasta"));
    rop23 = item(rop, QStringLiteral("Tietoja"), false, &frmMain::rop23_Click, QKeySequence(Qt::Key_F12));
}

void frmMain::setTabOrderOfControls()
{
    QWidget *previous = Option1;
    // Each call links one pair, so previous has to move along. The chain runs from the time
    // choices through the start button to the letter keys in alphabet order.
    for (QWidget *next : std::initializer_list<QWidget *>{Option2, Option3, Command2}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (platform::LetterKey *key : cmdLetter) {
        setTabOrder(previous, key);
        previous = key;
    }
}

void frmMain::Form_Load()
{
    Timer1->setInterval(layout::kTimerInterval);
    // Comes before the new game because that call already picks the first word.
    platform::randomize();
    // With the default state this game shows 0 in both score boxes and sets secondsLeft to 10,
    // although the assignments below come later.
    mnuFileNewGame_Click();
    timeLimit.running = false;
    scoreboard.games = 0;
    scoreboard.wins = 0;
    showWordOnLoss = false;
}

void frmMain::mnuFileNewGame_Click()
{
    // Refills the countdown from the last confirmed limit: "20" gives 20, and text that is not a
    // number would give 0. The scores are only displayed here, so a caller that counts a finished
    // game must do it before calling, as timeOutSequence does.
    timeLimit.secondsLeft = timeLimit.limit.toInt();
    Label5->setText(QString::number(scoreboard.games));
    Image3->hide();
    Label1->setText(QString::number(scoreboard.wins));
    if (scoreboard.wins == 0)
        Label1->setText(QStringLiteral("0"));
    if (scoreboard.games == 0)
        Label5->setText(QStringLiteral("0"));
    Label3->setText(QStringLiteral(" "));
    for (platform::LetterKey *key : cmdLetter) {
        // Keys are enabled before the focus check further down, which passes over disabled
        // controls.
        key->setEnabled(true);
        key->setCaptionColor(platform::toQColor(layout::kKeyCaptionRed));
    }
    // Printing adds to what the surface already holds, and without clearing the old word would
    // stay under the new one.
    m_surface.clear();
    board.wrongGuesses = 0;
    shpHead->hide();
    for (platform::LineControl *line : lnBody)
        line->hide();
    board.word = modZorvanti::PickWord();
    // From here guesses are accepted again.
    m_decided = false;
    // Layout comes before drawing because it resizes the arrays for the new word; drawing first
    // would use the places and letters of the previous one.
    LayoutWord();
    DrawWord();
    keepFocusOnShownControl();
    // Sent last, when the word, the scores, the keys and the focus are all in place for listeners
    // to read.
    emit gameStarted();
}

void frmMain::keepFocusOnShownControl()
{
    // Qt moves the focus off a control it hides only when another one is on
    // show at that moment; the panel hides before the keys show, so the focus
    // could stay on a hidden control, and Space would still click it.
    QWidget *focus = focusWidget();
    // Without a focus widget there is nothing to move, and one that can still be used keeps the
    // focus.
    if (focus == nullptr || (focus->isVisible() && focus->isEnabled()))
        return;
    QList<QWidget *> candidates;
    for (platform::LetterKey *key : cmdLetter)
        candidates << key;
    // The keys come first, so key 0 takes the focus when they are shown and the panel is not.
    // While the keys are hidden and the panel is open, the first usable choice is Option1.
    candidates << Option1 << Option2 << Option3 << Command2;
    // as_const keeps the range loop from detaching the list, which would copy it if it were
    // shared.
    for (QWidget *control : std::as_const(candidates)) {
        if (control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Nothing to hold it: the window keeps the keyboard, where typed letters still guess.
    focus->clearFocus();
}

void frmMain::mnuFileExit_Click()
{
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    int cancel = 0;
    // Stops the music and removes the hook while the window still exists. The cancel value is not
    // looked at afterwards, so the close goes ahead in any case.
    Form_Unload(cancel);
    event->accept();
}

void frmMain::LayoutWord()
{
    wordboard::layoutWord(board, m_surface);
}

std::int16_t frmMain::SegmentLength(std::int16_t position)
{
    return wordboard::segmentLength(board, position);
}

void frmMain::DrawWord()
{
    wordboard::drawWord(board, m_surface);
}

bool frmMain::RevealLetter(const QString &letter)
{
    const bool found = wordboard::revealLetter(board, letter, m_surface);
    // Sent for a miss as well, so listeners cannot take it as proof that a letter was found.
    emit boardChanged();
    return found;
}

void frmMain::setBackColor(platform::ColorValue color)
{
    // Colour and picture live in the client area; the window keeps no copy that could fall out of
    // step.
    m_clientArea->setBackColor(color);
}

platform::ColorValue frmMain::backColor() const
{
    return m_clientArea->backColor();
}

void frmMain::setPicture(const QPixmap &picture)
{
    m_clientArea->setPicture(picture);
}

QPixmap frmMain::picture() const
{
    return m_clientArea->picture();
}
