#pragma once

#include <QDialog>

#include <array>

class ClickableLabel;
class LineControl;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: what the program is, how to reach its makers and where
// newer versions are, with a link to the home page and a button that starts
// the system-information tool. Modeless, without an owner, and destroyed when
// closed.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblWebSite_Click();

    // Esc presses OK, wherever the focus is.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPlainTextEdit *Text1;
    QLabel *picIcon;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
    QLabel *Label2;
    QLabel *Label1;
    std::array<LineControl *, 2> Line1{};
    ClickableLabel *lblWebsite;
};
