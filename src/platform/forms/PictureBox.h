#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture stretched to the control's size, smoothly, transparency kept.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(const QRect &place, QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace platform
