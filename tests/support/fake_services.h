// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fake_clock.h"
#include "fake_printer.h"
#include "platform/mixing_random_source.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "ui/window_services.h"

#include <cstdint>

// Fakes of every service the program's windows work with: a clock that
// stands where the test puts it, a seeded random source, recorded messages
// and chimes, and a printer that keeps what it is given.
struct FakeServices {
    explicit FakeServices(std::uint64_t seed = 1)
        : random(seed)
    {
    }

    FakeClock clock;
    MixingRandomSource random;
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    FakePrinter printer;

    WindowServices windowServices() { return windowServices(random); }
    // The same with another random source, such as a scripted one.
    WindowServices windowServices(RandomSource& other) { return { other, clock, messages, sound, printer }; }
};
