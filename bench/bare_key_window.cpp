// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>

namespace {

// "echo": a digit key shows the digit in the one label of the window, in the
// exercise window's answer font; Backspace empties it again.
class EchoWindow final : public QWidget {
public:
    EchoWindow()
        : m_label(new QLabel(this))
    {
        m_label->setFont(programFont(FontFace::Arial, 38.25, true));
        m_label->setGeometry(20, 20, 216, 63);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Backspace)
            m_label->clear();
        else if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
            m_label->setText(event->text());
    }

private:
    QLabel* m_label;
};

// "focus": Space moves the focus from one of two buttons to the other.
class FocusWindow final : public QWidget {
public:
    FocusWindow()
    {
        for (int i = 0; i < 2; ++i) {
            auto* button
                = new QPushButton(i == 0 ? QStringLiteral("numero") : QStringLiteral("simbolo"), this);
            button->setFont(programFont(FontFace::Arial, 18, true));
            button->setGeometry(20, 20 + i * 80, 244, 63);
            button->installEventFilter(this);
            m_buttons.at(i) = button;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!keyEvent || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space)
            return false;
        if (event->type() == QEvent::KeyPress)
            m_buttons.at(watched == m_buttons.at(0) ? 1 : 0)->setFocus();
        return true;
    }

private:
    std::array<QPushButton*, 2> m_buttons {};
};

} // namespace

// The bare windows the key-to-pixels benchmark compares the program's
// windows with, on a real X server: bare_key_window echo | focus.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool focus = app.arguments().contains(QStringLiteral("focus"));
    std::unique_ptr<QWidget> window;
    if (focus)
        window = std::make_unique<FocusWindow>();
    else
        window = std::make_unique<EchoWindow>();
    window->resize(400, 200);
    window->show();
    return app.exec();
}
