// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"
#include "platform/sound_player.h"

#include <QtPlugin>

#include <memory>

// What a module of the program gives: the chime and the printers live in
// modules of their own, opened on first use (loaded_sound_player.h,
// loaded_printer_service.h), so that the program starts without loading
// the sound and print libraries.
class SoundPlayerModule {
public:
    virtual ~SoundPlayerModule() = default;
    virtual std::unique_ptr<SoundPlayer> createSoundPlayer() = 0;
};

class PrinterServiceModule {
public:
    virtual ~PrinterServiceModule() = default;
    virtual std::unique_ptr<PrinterService> createPrinterService() = 0;
};

// The module files the program looks for.
inline const QString kSoundModuleFile = QStringLiteral("componi_sound.so");
inline const QString kPrintingModuleFile = QStringLiteral("componi_printing.so");

#define COMPONI_SOUND_MODULE_IID "invalid.componi.SoundPlayerModule/1"
#define COMPONI_PRINTING_MODULE_IID "invalid.componi.PrinterServiceModule/1"
Q_DECLARE_INTERFACE(SoundPlayerModule, COMPONI_SOUND_MODULE_IID)
Q_DECLARE_INTERFACE(PrinterServiceModule, COMPONI_PRINTING_MODULE_IID)
