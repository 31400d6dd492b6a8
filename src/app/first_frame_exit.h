// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A measuring aid for the start-up benchmark (bench/), inert in normal use:
// when the environment variable COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME is 1,
// the program prints "first-frame WIDTHxHEIGHT" (the window's size) on
// standard output and closes the window as soon as it has been painted
// once, which ends the program. With COMPONI_BENCH_HOLD_AT_FIRST_FRAME=1
// as well, it waits between the two until its standard input ends, so
// that whoever started it can read its memory as it was at that frame.
void exitAfterFirstFrameIfAsked(QWidget* window);
