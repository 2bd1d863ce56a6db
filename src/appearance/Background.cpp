#include "appearance/Background.h"

#include "game/MainWindowLayout.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/program/ProgramFolder.h"

#include <QRadioButton>

namespace {

void setControlBackColor(QWidget *control, platform::ColorValue color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, platform::toQColor(color));
    control->setPalette(palette);
}

} // namespace

void frmMain::kuva_Click()
{
    CommonDialog1->setInitDir(platform::programPath(appearance::kPictureFolder));
    CommonDialog1->setFilter(appearance::kPictureFilter);
    CommonDialog1->setFileName(appearance::kNoFileName);
    // A cancel keeps the background as it was, a chosen colour included.
    if (CommonDialog1->showOpen(this)) {
        setBackColor(layout::kWhite);
        // A file that is no loadable picture keeps the old picture, silently.
        const QImage picture = platform::loadPicture(CommonDialog1->fileName(),
                                                     QSize(layout::kClientWidth, layout::kClientHeight));
        if (!picture.isNull())
            setPicture(QPixmap::fromImage(picture));
    }
    mnuFileNewGame_Click();
}

void frmMain::väri_Click()
{
    CommonDialog1->setFlags(platform::CommonDialog::CC_RGBINIT);
    // A cancel keeps the background as it was, instead of painting it in the
    // dialog's colour (black before any colour was chosen).
    if (CommonDialog1->showColor(this)) {
        setPicture(QPixmap());
        setBackColor(CommonDialog1->color());
        for (QRadioButton *option : {Option1, Option2, Option3})
            setControlBackColor(option, CommonDialog1->color());
    }
    mnuFileNewGame_Click();
}
