// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/after_first_frame.h"
#include "app/deferred_icon_style.h"
#include "platform/new_file.h"
#include "ui/accessible_press_guard.h"

#include <QApplication>
#include <QDir>

Program::ApplicationLook::ApplicationLook()
{
    QApplication::setStyle(new DeferredIconStyle);
    installAccessiblePressGuard();
}

Program::Program(ProgramState& state, WindowServices services,
    std::optional<std::chrono::milliseconds> commandLineScanning)
    : m_scanning(m_keyboard, commandLineScanning)
    , m_windows(state, services, &m_scanning)
{
    m_windows.show();
    // What a print killed half-way through left in the folder of the
    // prints goes once the first frame is out: no print comes before it,
    // and reading the folder's names by pattern starts Qt's expression
    // engine, which the first frame does without.
    afterFirstFrame(m_windows.start(), [] { removeStaleUnfinishedFiles(QDir::currentPath()); });
}
