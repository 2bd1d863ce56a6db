#pragma once

#include "game/GameState.h"
#include "game/WordBoard.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DrawingSurface.h"

#include <QMainWindow>
#include <QPixmap>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class ClientArea;

namespace platform {
class CircleShape;
class CommonDialog;
class FormTimer;
class LetterKey;
class LineControl;
class MenuItem;
class PictureBox;
} // namespace platform

// The game window: the gallows, the figure, the score boxes, the time-limit
// panel, the letter keys and the menu. The hidden word is printed on the
// window's drawing surface. Handlers keep the names of the game's design and
// are ordinary member functions, connected by pointer. The window tells what
// happens in a game through its signals; layers that describe the game to the
// player listen to them and read its state.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    // Installs layers that describe or drive the window (the program's entry
    // gives the access layer). It runs before the first game, so the layers
    // hear that game start.
    using LayerInstaller = void (*)(frmMain &window);

    explicit frmMain(LayerInstaller installLayers = nullptr, QWidget *parent = nullptr);
    ~frmMain() override;

    // Controls.
    QLabel *Label1 = nullptr; // wins
    QLabel *Label2 = nullptr; // "Voitot"
    QLabel *Label3 = nullptr; // the word after a lost game
    QLabel *Label4 = nullptr; // time box
    QLabel *Label5 = nullptr; // games
    QLabel *Label6 = nullptr; // "Pelit"
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QPushButton *Command2 = nullptr;
    platform::PictureBox *Image1 = nullptr; // post
    platform::PictureBox *Image2 = nullptr; // beam
    platform::PictureBox *Image3 = nullptr; // face
    platform::LineControl *Line1 = nullptr; // ground
    platform::LineControl *Line2 = nullptr; // brace
    platform::LineControl *Line4 = nullptr; // rope
    platform::LineControl *Line5 = nullptr; // rule above the keys
    platform::LineControl *Line6 = nullptr; // rule below the keys
    platform::CircleShape *shpHead = nullptr;
    std::array<platform::LineControl *, 5> lnBody{};
    std::array<platform::LetterKey *, 28> cmdLetter{};
    platform::FormTimer *Timer1 = nullptr;
    platform::CommonDialog *CommonDialog1 = nullptr;

    // Menu items.
    platform::MenuItem *kuva = nullptr;
    platform::MenuItem *väri = nullptr;
    platform::MenuItem *mnuon = nullptr;
    platform::MenuItem *mnuoff = nullptr;
    platform::MenuItem *näytäsana = nullptr;
    platform::MenuItem *älänäytä = nullptr;
    platform::MenuItem *musa_on = nullptr;
    platform::MenuItem *musa_off = nullptr;
    platform::MenuItem *mnuFileNewGame = nullptr;
    platform::MenuItem *mnuFileExit = nullptr;
    platform::MenuItem *rop23 = nullptr;

    // State of the run.
    WordBoard board;
    Scoreboard scoreboard;
    TimeLimit timeLimit;
    bool showWordOnLoss = false;

    // Start-up, new game, exit.
    void Form_Load();
    void Form_Unload(int &cancel);
    void mnuFileNewGame_Click();
    void mnuFileExit_Click();

    // Word board on the drawing surface.
    void LayoutWord();
    std::int16_t SegmentLength(std::int16_t position);
    void DrawWord();
    bool RevealLetter(const QString &letter);

    // Game flow.
    void cmdLetter_Click(int Index);
    bool AddGallowsPiece();
    void näytäsana_Click();
    void älänäytä_Click();

    // Timed mode.
    void tuo_näkyviin();
    void Piilota();
    void piilota_nappulat();
    void näytä_nappulat();
    void mnuon_Click();
    void mnuoff_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command2_Click();
    void Timer1_Timer();

    // Background music.
    void musa_on_Click();
    void musa_off_Click();

    // Background picture and colour.
    void kuva_Click();
    void väri_Click();

    // About dialog.
    void rop23_Click();

    // The window's appearance: back colour, fore colour, picture and the
    // drawing surface that keeps printed text.
    platform::DrawingSurface &surface() { return m_surface; }
    const platform::DrawingSurface &surface() const { return m_surface; }
    void setBackColor(platform::ColorValue color);
    platform::ColorValue backColor() const;
    void setPicture(const QPixmap &picture);
    QPixmap picture() const;
    ClientArea *clientArea() const { return m_clientArea; }

signals:
    // A new word is on the board, its keys and figure reset and the scores shown.
    void gameStarted();
    // The board or the figure changed: a letter was revealed or a piece added.
    void boardChanged();
    // A guess has been played out on the board and the figure; found tells
    // whether the letter is in the word.
    void letterGuessed(const QString &letter, bool found);
    // The game is won, lost or lost on time, the word shown if it is to be;
    // its result box comes next.
    void gameDecided();

protected:
    // Every event goes through the window's current procedure, which the
    // music player replaces while music is on.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenu();
    void setTabOrderOfControls();
    // Moves the keyboard focus off a control that is hidden or disabled.
    void keepFocusOnShownControl();
    void winSequence();
    void lossSequence();
    void timeOutSequence();
    // Plays a sound of the program folder, given by its relative part.
    void playSound(const QString &relativePath);

    // True from the end of a game (win, loss, time-out) until the next new
    // game: a guess that arrives meanwhile is refused.
    bool m_decided = false;
    ClientArea *m_clientArea = nullptr;
    platform::DrawingSurface m_surface;
};
