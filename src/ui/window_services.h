// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Clock;
class MessageBox;
class PrinterService;
class RandomSource;
class SoundPlayer;

// What the windows of the program work with: the random source, the clock,
// messages, the chime and the printer. The program passes the real ones,
// the tests fakes; all of them must outlive the windows.
struct WindowServices {
    RandomSource& random;
    const Clock& clock;
    MessageBox& messages;
    SoundPlayer& sound;
    PrinterService& printer;
};
