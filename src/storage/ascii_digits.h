// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

// Whether `text` (a QStringView or a QByteArrayView) is one or more of the
// digits 0 to 9. The program's files are read before the start window's
// first frame, and matching them with regular expressions there made Qt
// load the code of its expression engine, about 0.4 MB, for nothing else.
template <typename View> bool isAsciiDigits(View text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](auto c) { return c >= u'0' && c <= u'9'; });
}
