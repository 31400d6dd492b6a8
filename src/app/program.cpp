// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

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
    // What a print killed half-way through left in the folder of the prints.
    removeStaleUnfinishedFiles(QDir::currentPath());
    m_windows.show();
}
