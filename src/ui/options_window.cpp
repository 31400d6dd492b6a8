// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_window.h"

#include "exercise/unit_systems.h"
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "ui/accessible_roles.h"
#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QLabel>
#include <QPushButton>

using std::chrono::milliseconds;

namespace {

// Defined ahead of the text looks below because they are built from it, and statics of one source
// file are initialised in the order they are written.
const QColor kNavy(0, 0, 128);

const TextLook kTitle { FontFace::Arial, 20, true, kNavy };
const TextLook kIntro { FontFace::Arial, 10, false, kNavy };
const TextLook kHeading { FontFace::Arial, 12, true, kNavy };
const TextLook kKey { FontFace::Arial, 12, true, kNavy };
// The eleven keys of the pace stand in one row.
const TextLook kPaceKey { FontFace::Arial, 10, true, kNavy };
// The mark of the key whose choice is in force.
const QString kInForceMark = QStringLiteral("\u2713 ");

// From here to kDesignHeight the lengths are twips. The vertical positions form a chain, each top
// derived from the one above, so a taller key or an extra row pushes everything below it down and
// makes the window taller.
constexpr int kDesignWidth = 11910;
constexpr int kMargin = 150;
constexpr int kInnerWidth = kDesignWidth - 2 * kMargin;
constexpr int kGap = 90;
constexpr int kHeadingHeight = 330;
// Every key has room for two lines of its caption.
constexpr int kKeyHeight = 690;
constexpr int kRowGap = 75;
// Three groups side by side.
constexpr int kThirdWidth = (kInnerWidth - 2 * kGap) / 3;

constexpr int kUnitsTop = 1080;
// Twelve unit systems in the three columns that buildGroups gives them fill four rows. Change this
// together with kLevels or that column count, or the groups below will overlap the keys or leave a
// hole.
constexpr int kUnitRows = 4;
// 1080 + 330 + 4 * (690 + 75) = 4470; the gap after the last row is included and separates it from
// the next headings.
constexpr int kSideBySideTop = kUnitsTop + kHeadingHeight + kUnitRows * (kKeyHeight + kRowGap);
// Two groups side by side.
constexpr int kHalfWidth = (kInnerWidth - kGap) / 2;
constexpr int kLookTop = kSideBySideTop + kHeadingHeight + kKeyHeight + 165;
constexpr int kScanningTop = kLookTop + kHeadingHeight + kKeyHeight + 165;
constexpr int kCloseTop = kScanningTop + kHeadingHeight + kKeyHeight + 210;
constexpr int kCloseWidth = 2700;
// With the values above the close key starts at 8070, so the window is 8070 + 690 + 240 = 9000
// high.
constexpr int kDesignHeight = kCloseTop + kKeyHeight + 240;

constexpr int kLevels = 12;
constexpr milliseconds kPaceStep { 500 };
// Counts only the keys that carry a pace; the group has one more, the "Spenta" key in front of
// them.
constexpr int kPaces = int(kLongestScanInterval / kPaceStep);

// The unit names of a level, as the start window shows them, on one line.
QString unitNamesOf(int level)
{
    // The lookup runs on a throwaway state, so asking for the names of all levels leaves the unit
    // system in use untouched.
    ProgramState scratch;
    scratch.intLivello = qint16(level);
    const std::optional<UnitSystemTitles> titles = applyUnitSystem(scratch);
    // simplified() turns line breaks and runs of blanks into single spaces. A level without titles
    // is captioned with its bare number.
    return titles ? titles->unitNames.simplified() : QString::number(level);
}

// Only exactly one second takes the singular; half a second reads "secondi" too.
QString secondsCaption(milliseconds pace)
{
    return secondsToText(pace)
        + (pace == std::chrono::seconds(1) ? QStringLiteral(" secondo") : QStringLiteral(" secondi"));
}

// Key 3 stands for 1500 ms. Key 0 means scanning is off, so callers handle it before coming here;
// showChoices does the reverse by dividing by kPaceStep.
milliseconds paceOfKey(int key) { return kPaceStep * key; }

} // namespace

// Keeps a reference to the state, which must outlive the window, but its own copy of the settings:
// changes to those reach the rest of the program only through settingsChanged. The order of the
// body matters: design size first, then the keys, then their marks, then the scaler's capture,
// which needs all controls at their design places.
OptionsWindow::OptionsWindow(
    ProgramState& state, const Settings& inForce, bool scanningFromCommandLine, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , m_state(state)
    , m_inForce(inForce)
    , m_scanningFromCommandLine(scanningFromCommandLine)
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni"));
    setAccessibleRole(this, QAccessible::Dialog);
    setFill(this, kPeachFill);
    resize(twipsSize(kDesignWidth, kDesignHeight));

    addLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Opzioni"), { kMargin, 90, kInnerWidth, 495 },
        kTitle, Qt::AlignHCenter);
    addLabel(this, QStringLiteral("lblSpiegazione"),
        QStringLiteral("Ogni scelta vale subito e resta anche le volte seguenti. Il segno \u2713 mostra la "
                       "scelta in uso.\nSpazio porta al tasto seguente del gruppo; Invio sceglie e passa al "
                       "gruppo seguente."),
        { kMargin, 585, kInnerWidth, 480 }, kIntro, Qt::AlignHCenter);
    buildGroups();
    showChoices();

    // The scaler lives with the window, as its child.
    (new LayoutScaler(this))->capture();

    // An unknown level leaves current at -1, and the highlight then starts on the first key.
    // showChoices must have run before this, as it sets current.
    m_groups.units.keys.at(std::max(m_groups.units.current, 0))->setFocus();
}

// Defined here, where ChoiceArray is a complete type; the header only declares that class, and the
// unique_ptr in each group needs the full type to delete it.
OptionsWindow::~OptionsWindow() = default;

// Each group: its heading, then its keys in rows of `columns`.
struct OptionsWindow::GroupLayout {
    Group* group;
    // Null for a group without a heading, as the closing key is.
    const char* headingName;
    const char16_t* title;
    const char* keyName;
    QStringList captions;
    // Only left, top and width are read; the height follows from the number of rows, so the
    // layouts pass 0.
    TwipsRect at;
    int columns;
    // A reference, so it must name a look that outlives the layout, such as the constants at the
    // top.
    const TextLook& look;
    std::function<void(int)> choose;
};

void OptionsWindow::buildGroups()
{
    QStringList unitNames;
    for (int level = 1; level <= kLevels; ++level)
        unitNames << unitNamesOf(level);
    QStringList paces { QStringLiteral("Spenta") };
    for (int key = 1; key <= kPaces; ++key)
        paces << secondsCaption(paceOfKey(key));
    // Left edges 150, 4050 and 7950; the last group ends at 7950 + 3810 = 11760, which leaves the
    // same margin on the right.
    const auto third = [](int i) { return kMargin + i * (kThirdWidth + kGap); };
    // The choosers below capture this by value because they are called long after buildGroups has
    // returned. Each sets its field in the state first, since the save works from the state.
    const auto levelsChosen = [this](LevelsChoice changed) {
        SalvaLivelli(m_state, changed);
        Q_EMIT levelsChanged();
    };

    const GroupLayout layouts[] = {
        { &m_groups.units, "lblSistema", u"Sistema di unità", "optSistema", unitNames,
            { kMargin, kUnitsTop, kInnerWidth, 0 }, 3, kKey,
            [this, levelsChosen](int key) {
                // Keys count from 0 and levels from 1, so the first key is level 1; showChoices
                // subtracts the 1 again.
                m_state.intLivello = qint16(key + 1);
                levelsChosen(LevelsChoice::UnitSystem);
            } },
        { &m_groups.digits, "lblCifre", u"Cifre di ogni coefficiente", "optCifre",
            { QStringLiteral("1 cifra"), QStringLiteral("2 cifre") },
            { third(0), kSideBySideTop, kThirdWidth, 0 }, 2, kKey,
            [this, levelsChosen](int key) {
                m_state.intCifre = qint16(key + 1);
                levelsChosen(LevelsChoice::Digits);
            } },
        { &m_groups.chime, "lblSuono", u"Suono", "optSuono",
            { QStringLiteral("Acceso"), QStringLiteral("Spento") },
            { third(1), kSideBySideTop, kThirdWidth, 0 }, 2, kKey,
            [this](int key) {
                m_inForce.chime = key == 0;
                settingChanged();
            } },
        { &m_groups.fullScreen, "lblSchermo", u"Finestre", "optSchermo",
            { QStringLiteral("Normali"), QStringLiteral("Schermo intero") },
            { third(2), kSideBySideTop, kThirdWidth, 0 }, 2, kKey,
            [this](int key) {
                m_inForce.fullScreen = key == 1;
                settingChanged();
            } },
        { &m_groups.letters, "lblLettere", u"Lettere", "optLettere",
            { QStringLiteral("Come sono scritte"), QStringLiteral("MAIUSCOLE") },
            { kMargin, kLookTop, kHalfWidth, 0 }, 2, kKey,
            [this](int key) {
                m_inForce.letters = key == 0 ? Settings::Letters::AsWritten : Settings::Letters::Capitals;
                settingChanged();
            } },
        { &m_groups.colours, "lblColori", u"Colori", "optColori",
            { QStringLiteral("Pesca"), QStringLiteral("Alto contrasto") },
            { kMargin + kHalfWidth + kGap, kLookTop, kHalfWidth, 0 }, 2, kKey,
            [this](int key) {
                m_inForce.colours = key == 0 ? Settings::Colours::Peach : Settings::Colours::HighContrast;
                settingChanged();
            } },
        { &m_groups.scanning, "lblScansione", u"Scansione automatica", "optScansione", paces,
            { kMargin, kScanningTop, kInnerWidth, 0 }, int(paces.size()), kPaceKey,
            [this](int key) {
                // The pace in force chosen again leaves it as it came, also
                // from the command line.
                const std::optional<milliseconds> chosen
                    = key == 0 ? std::nullopt : std::optional(paceOfKey(key));
                // Compared before the assignment below, which would make both sides equal. With
                // 1700 ms from the command line no key matches, so choosing any of them clears the
                // flag.
                if (chosen != m_inForce.scanning)
                    m_scanningFromCommandLine = false;
                m_inForce.scanning = chosen;
                settingChanged();
            } },
        { &m_groups.close, nullptr, u"", "cmdChiudi", { QStringLiteral("Chiudi") },
            { (kDesignWidth - kCloseWidth) / 2, kCloseTop - kHeadingHeight, kCloseWidth, 0 }, 1, kKey,
            [this](int) { close(); } },
    };
    for (const GroupLayout& layout : layouts)
        addGroup(layout);
}

void OptionsWindow::addGroup(const GroupLayout& layout)
{
    // A member of m_groups, so the reference captured by the handlers below stays valid as long as
    // the window. The layout itself is gone after buildGroups, which is why its chooser is copied
    // into the handler.
    Group& group = *layout.group;
    group.title = QString::fromUtf16(layout.title);
    if (layout.headingName)
        group.heading = addLabel(this, QLatin1String(layout.headingName), group.title,
            { layout.at.left, layout.at.top, layout.at.width, kHeadingHeight }, kHeading);
    const int count = int(layout.captions.size());
    // The gaps are taken off before dividing: 11 pace keys get (11610 - 10 * 90) / 11 = 973, the
    // remainder staying unused at the right. Three columns get 3810 each.
    const int width = (layout.at.width - (layout.columns - 1) * kGap) / layout.columns;
    QList<QPushButton*> keys;
    for (int i = 0; i < count; ++i) {
        // Keys fill row by row: in three columns, key 7 lands in column 1 of row 2, both counted
        // from 0.
        const int column = i % layout.columns;
        const int row = i / layout.columns;
        // The heading's height is added even where there is no heading; the closing group passes a
        // top that much higher to make up for it.
        const TwipsRect at { layout.at.left + column * (width + kGap),
            layout.at.top + kHeadingHeight + row * (kKeyHeight + kRowGap), width, kKeyHeight };
        const QString name = count == 1 ? QLatin1String(layout.keyName) : arrayName(layout.keyName, i);
        keys << addButton(this, name, layout.captions.at(i), at, layout.look);
    }
    group.keys = keys;
    group.captions = layout.captions;

    ChoiceArray::Behaviour behaviour;
    behaviour.fills = { kPeachHighlight, kPeachFill };
    // Enter (or a click) chooses and Escape closes the window; no other key
    // means anything here.
    behaviour.choose = [this, &group, choose = layout.choose](int key) {
        // The choice must be stored before showChoices reads it back, and the marks must be
        // current before moveOn looks up the next group's key. For "Chiudi" the two later calls
        // still run after close(), and moveOn then finds no next group.
        choose(key);
        showChoices();
        moveOn(group);
    };
    // group.choices is still empty when this handler is made; it is read through the reference at
    // a key press, by which time the assignment below has filled it.
    behaviour.keyDown = [this, &group](int key, KeyPress press) {
        if (press.key == Qt::Key_Escape) {
            close();
            return true;
        }
        return isEnter(press.key) && group.choices->standardKey(key, press);
    };
    group.choices = std::make_unique<ChoiceArray>(keys, behaviour);
}

// The highlight goes on to the next group, on the key of its choice in force.
void OptionsWindow::moveOn(const Group& chosen)
{
    const Group* order[] = { &m_groups.units, &m_groups.digits, &m_groups.chime, &m_groups.fullScreen,
        &m_groups.letters, &m_groups.colours, &m_groups.scanning, &m_groups.close };
    // The group is found by its address, so callers must pass the member of m_groups itself, never
    // a copy.
    const auto at = std::find(std::begin(order), std::end(order), &chosen);
    if (at == std::end(order) || at + 1 == std::end(order))
        return;
    const Group& next = **(at + 1);
    // The fallback to key 0 serves a group with no key in force, and also "Chiudi", whose current
    // is never set and stays -1.
    next.choices->focusButton(std::max(next.current, 0));
}

// Rebuilds every heading and mark from the state and the settings, so it can run after any choice.
// The closing group is left out: it has no choice to show and no heading for showChoice to write
// to.
void OptionsWindow::showChoices()
{
    const int level = m_state.intLivello;
    // A level outside 1 to 12 marks no key, but the heading still tells it: level 15 reads "numero
    // 15".
    const bool knownLevel = level >= 1 && level <= kLevels;
    showChoice(m_groups.units, knownLevel ? level - 1 : -1,
        knownLevel ? unitNamesOf(level) : QStringLiteral("numero %1").arg(level));

    const int digits = m_state.intCifre;
    // Likewise 3 digits would mark neither key while the heading reads "3 cifre".
    showChoice(m_groups.digits, digits == 1 || digits == 2 ? digits - 1 : -1,
        digits == 1 ? QStringLiteral("1 cifra") : QStringLiteral("%1 cifre").arg(digits));

    showChoice(m_groups.chime, m_inForce.chime ? 0 : 1,
        m_inForce.chime ? QStringLiteral("acceso") : QStringLiteral("spento"));
    showChoice(m_groups.fullScreen, m_inForce.fullScreen ? 1 : 0,
        m_inForce.fullScreen ? QStringLiteral("a schermo intero") : QStringLiteral("normali"));

    const bool capitals = m_inForce.letters == Settings::Letters::Capitals;
    showChoice(m_groups.letters, capitals ? 1 : 0,
        capitals ? QStringLiteral("maiuscole") : QStringLiteral("come sono scritte"));
    const bool contrast = m_inForce.colours == Settings::Colours::HighContrast;
    showChoice(m_groups.colours, contrast ? 1 : 0,
        contrast ? QStringLiteral("ad alto contrasto") : QStringLiteral("pesca"));

    // Returning here keeps the code below from reading an empty optional.
    if (!m_inForce.scanning) {
        showChoice(m_groups.scanning, 0, QStringLiteral("spenta"));
        return;
    }
    const milliseconds pace = *m_inForce.scanning;
    // A pace between two keys is shown in the heading only: 1700 ms leaves a remainder of 200 and
    // marks nothing, while 2000 ms marks key 4.
    const bool onKey = pace % kPaceStep == milliseconds(0);
    QString shown = QStringLiteral("un passo ogni ") + secondsCaption(pace);
    if (m_scanningFromCommandLine)
        shown += QStringLiteral(", chiesta all'avvio per questa volta");
    showChoice(m_groups.scanning, onKey ? int(pace / kPaceStep) : -1, shown);
}

// The heading tells the choice in force, its key bears the mark, and every
// key of the group tells it to a screen reader after its own name.
void OptionsWindow::showChoice(Group& group, int current, const QString& shown)
{
    // Kept for moveOn and the constructor, which place the highlight by it.
    group.current = current;
    const QString text = group.title + QStringLiteral(": ") + shown;
    group.heading->setText(text);
    for (int i = 0; i < int(group.keys.size()); ++i) {
        QPushButton* key = group.keys.at(i);
        // Built each time from the stored plain caption, so the mark vanishes from the key chosen
        // before and never piles up.
        setCaption(key, (i == current ? kInForceMark : QString()) + group.captions.at(i));
        key->setAccessibleDescription(text);
    }
}

// Sends the whole set, not just the changed field, so callers must update m_inForce first. A pace
// given on the command line goes along even when another setting was changed.
void OptionsWindow::settingChanged() { Q_EMIT settingsChanged(m_inForce); }
