// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/deferred_icon_style.h"
#include "ui/accessible_press_guard.h"

#include <QApplication>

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
}
