#pragma once

#include <QAbstractButton>
#include <QColor>

namespace platform {

// A skinned push button for one letter: a flat white key with a thin raised
// edge, its caption drawn in its own caption colour. Clicking it reports the
// key's index. With the keyboard focus, Space, Return and Enter click it.
class LetterKey : public QAbstractButton
{
    Q_OBJECT

public:
    LetterKey(int index, const QString &caption, QWidget *parent = nullptr);

    int index() const { return m_index; }
    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }

    QSize sizeHint() const override;

signals:
    void clickedIndex(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_index;
    QColor m_backColor{Qt::white};
    QColor m_captionColor{Qt::black};
};

} // namespace platform
