// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_look.h"

#include "exercise/capitals.h"
#include "ui/fitted_text.h"
#include "ui/window_colours.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

// What a control showed before the look changed it, kept on the control.
const char* const kWrittenText = "componiWrittenText";
const char* const kDesignedPalette = "componiDesignedPalette";

Settings::Letters g_letters = Settings::Letters::AsWritten;
Settings::Colours g_colours = Settings::Colours::Peach;

// A text of a control: read, and set without touching its accessible name,
// which setCaption and setLabelText keep in the spoken form of the text as
// written.
struct ShownText {
    std::function<QString()> read;
    std::function<void(const QString&)> write;
};

// Shows the text in capitals and keeps the text as written on the owner;
// a text the window set anew since is the text as written now.
void toCapitals(QObject* owner, const ShownText& text)
{
    const QString now = text.read();
    const QString capitals = inCapitals(now);
    if (capitals == now)
        return;
    owner->setProperty(kWrittenText, now);
    text.write(capitals);
}

// Gives back the text as written, unless the window has set another since.
void toWritten(QObject* owner, const ShownText& text)
{
    const QVariant written = owner->property(kWrittenText);
    if (!written.isValid())
        return;
    owner->setProperty(kWrittenText, QVariant());
    if (text.read() == inCapitals(written.toString()))
        text.write(written.toString());
}

void forEachText(QWidget* widget, const std::function<void(QObject*, const ShownText&)>& apply)
{
    if (widget->isWindow())
        apply(widget,
            { [widget] { return widget->windowTitle(); },
                [widget](const QString& t) { widget->setWindowTitle(t); } });
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() != Qt::RichText)
        apply(label, { [label] { return label->text(); }, [label](const QString& t) { label->setText(t); } });
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        apply(button,
            { [button] { return button->text(); }, [button](const QString& t) { button->setText(t); } });
    if (auto* menu = qobject_cast<QMenuBar*>(widget)) {
        for (QAction* entry : menu->actions())
            apply(entry,
                { [entry] { return entry->text(); }, [entry](const QString& t) { entry->setText(t); } });
    }
}

constexpr QPalette::ColorRole kFillRoles[]
    = { QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase };
constexpr QPalette::ColorRole kTextRoles[] = { QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
    QPalette::ToolTipText, QPalette::BrightText, QPalette::PlaceholderText };
constexpr QPalette::ColorGroup kGroups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };

QPalette contrastPalette(const QPalette& designed, QPalette::ColorRole background)
{
    QPalette shown = designed;
    for (const QPalette::ColorGroup group : kGroups) {
        for (const QPalette::ColorRole role : kFillRoles)
            shown.setColor(group, role, shownFill(designed.color(group, role)));
        const QColor behind = shownFill(designed.color(group, background));
        for (const QPalette::ColorRole role : kTextRoles) {
            const QColor text = designed.color(group, role);
            // Greyed only where the designed look greys it.
            const bool greyed = group == QPalette::Disabled && text != designed.color(QPalette::Active, role);
            shown.setColor(group, role, greyed ? shownGreyed(text) : shownTextColour(text, behind));
        }
        shown.setColor(group, QPalette::Highlight, kContrastHighlight);
        shown.setColor(group, QPalette::HighlightedText, kContrastHighlightedText);
    }
    return shown;
}

// Only a palette the window set, a window's own, or a menu bar's (which
// the style gives it, entries greyed in its own colour) is changed; the
// others follow their parents'.
void toContrast(QWidget* widget)
{
    const bool own = widget->testAttribute(Qt::WA_SetPalette);
    if (!widget->isWindow() && !own && !qobject_cast<QMenuBar*>(widget))
        return;
    const QPalette designed = widget->palette();
    const QPalette shown = contrastPalette(designed, widget->backgroundRole());
    if (shown == designed)
        return;
    // A palette the widget did not have of its own it follows again.
    widget->setProperty(kDesignedPalette, own ? QVariant(designed) : QVariant(QPalette()));
    widget->setPalette(shown);
}

void toDesignedColours(QWidget* widget)
{
    const QVariant designed = widget->property(kDesignedPalette);
    if (!designed.isValid())
        return;
    widget->setProperty(kDesignedPalette, QVariant());
    widget->setPalette(designed.value<QPalette>());
}

// Lays the look over every control as it is made, shown, given a palette,
// a title or a text (which it paints next).
class LookFilter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::PaletteChange:
        case QEvent::WindowTitleChange:
        case QEvent::Paint:
            look(widget);
            break;
        default:
            break;
        }
        return false;
    }

public:
    static void look(QWidget* widget)
    {
        if (g_letters == Settings::Letters::Capitals) {
            forEachText(widget, toCapitals);
            // A text the capitals made wider may need a smaller font.
            if (const QVariant written = widget->property(kWrittenText); written.isValid())
                fitShownText(widget, written.toString());
        }
        if (g_colours == Settings::Colours::HighContrast)
            toContrast(widget);
    }
};

QPointer<LookFilter> g_filter;

// The filter watches the application only while some look is chosen.
void lookChanged()
{
    const bool designed = g_letters == Settings::Letters::AsWritten && g_colours == Settings::Colours::Peach;
    if (!designed && !g_filter) {
        g_filter = new LookFilter;
        g_filter->setParent(qApp);
        qApp->installEventFilter(g_filter);
    } else if (designed && g_filter) {
        delete g_filter;
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (g_letters == Settings::Letters::AsWritten) {
            forEachText(widget, toWritten);
            showDesignedFont(widget);
        }
        if (g_colours == Settings::Colours::Peach)
            toDesignedColours(widget);
        LookFilter::look(widget);
        widget->update();
    }
}

} // namespace

void showLetters(Settings::Letters letters)
{
    if (letters == g_letters)
        return;
    g_letters = letters;
    lookChanged();
}

void showColours(Settings::Colours colours)
{
    if (colours == g_colours)
        return;
    g_colours = colours;
    lookChanged();
}

Settings::Letters lettersShown() { return g_letters; }
Settings::Colours coloursShown() { return g_colours; }

QString shownText(const QString& written)
{
    return g_letters == Settings::Letters::Capitals ? inCapitals(written) : written;
}

QString writtenText(const QWidget* control)
{
    const QVariant written = control->property(kWrittenText);
    if (written.isValid())
        return written.toString();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString();
}

QColor shownFill(const QColor& designed)
{
    if (g_colours == Settings::Colours::Peach)
        return designed;
    return designed == kPeachHighlight || designed == kContrastHighlight ? kContrastHighlight : kContrastFill;
}

QColor shownTextColour(const QColor& designed, const QColor& shownFillBehind)
{
    if (g_colours == Settings::Colours::Peach)
        return designed;
    return shownFillBehind == kContrastHighlight ? kContrastHighlightedText : kContrastText;
}

QColor shownGreyed(const QColor& designed)
{
    return g_colours == Settings::Colours::Peach ? designed : kContrastGreyed;
}
