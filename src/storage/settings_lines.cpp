// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_lines.h"

#include <QStringDecoder>

namespace {

// Splits a settings text into lines that keep their own line ends, and records where in its line
// each value of the group stands, so that one value can change while the other bytes stay. The
// constructor splits and calls read(), which sorts the lines into entries and strays and finds the
// group's end. setValue() then works on those records: it replaces the bytes of a value or inserts
// a line, and both ways keep the records true for the next call. bytes() joins everything again.
constexpr char kByteOrderMark[] = "\xef\xbb\xbf";

QString textOf(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error. A Latin-1 "sì" ends in the
    // byte EC, which in UTF-8 starts a longer sequence; without the flag it would be awaited
    // instead of leading to the Latin-1 reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isComment(QByteArrayView trimmed) { return trimmed.startsWith(';') || trimmed.startsWith('#'); }

// Where a comment after a value starts, or the end of the text.
qsizetype commentStart(QByteArrayView text, qsizetype from)
{
    // No blank is needed before the mark: "pesca;x" reads as "pesca". A value holding either mark
    // needs quotes.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == ';' || text[i] == '#')
            return i;
    }
    return text.size();
}

} // namespace

SettingsLines::SettingsLines(const QByteArray& bytes, const QString& group)
    : m_group(group)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith(kByteOrderMark)) {
        m_mark = kByteOrderMark;
        rest = rest.sliced(m_mark.size());
    }
    while (!rest.isEmpty()) {
        const qsizetype newLine = rest.indexOf('\n');
        if (newLine < 0) {
            // The empty end records that the file stops without a line feed, so bytes() adds none.
            m_lines.append({ rest.toByteArray(), {} });
            break;
        }
        QByteArray text = rest.first(newLine).toByteArray();
        QByteArray end = "\n";
        if (text.endsWith('\r')) {
            text.chop(1);
            end = "\r\n";
        }
        m_lines.append({ text, end });
        rest = rest.sliced(newLine + 1);
    }
    read();
}

void SettingsLines::read()
{
    enum class Where { BeforeGroups, InGroup, InOtherGroup };
    Where where = Where::BeforeGroups;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray& text = m_lines.at(i).text;
        const QByteArrayView trimmed = QByteArrayView(text).trimmed();
        if (trimmed.isEmpty() || isComment(trimmed))
            continue;
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            const QByteArrayView after = close < 0 ? QByteArrayView() : trimmed.sliced(close + 1).trimmed();
            // "[Opzioni] ; nota" opens a group, but "[Opzioni] x" does not: it goes on below as an
            // ordinary line of wherever the reading stands.
            if (close > 0 && (after.isEmpty() || isComment(after))) {
                const bool ours
                    = textOf(trimmed.sliced(1, close - 1)).trimmed().compare(m_group, Qt::CaseInsensitive)
                    == 0;
                where = ours ? Where::InGroup : Where::InOtherGroup;
                if (ours)
                    m_groupEnd = i;
                continue;
            }
        }
        if (where == Where::InOtherGroup)
            continue;
        const qsizetype equals = text.indexOf('=');
        const QString key = equals < 0 ? QString() : textOf(QByteArrayView(text).first(equals)).trimmed();
        if (where == Where::BeforeGroups) {
            if (!key.isEmpty())
                m_strays.append({ i, textOf(trimmed), key });
            continue;
        }
        // Blank and comment lines do not get here, so a new key goes right after the last other
        // line of the group, above any blank lines that part it from the next one.
        m_groupEnd = i;
        if (key.isEmpty())
            m_strays.append({ i, textOf(trimmed), std::nullopt });
        else
            readKeyLine(i, equals, key);
    }
}

void SettingsLines::readKeyLine(qsizetype index, qsizetype equals, const QString& key)
{
    const QByteArrayView text(m_lines.at(index).text);
    qsizetype begin = equals + 1;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    Entry entry { index, key, std::nullopt };
    ValueSpan span { begin, 0 };
    const char quote = begin < text.size() ? text[begin] : 0;
    const bool quoted = quote == '"' || quote == '\'';
    const qsizetype close = quoted ? text.indexOf(quote, begin + 1) : -1;
    const QByteArrayView after = close < 0 ? QByteArrayView() : text.sliced(close + 1).trimmed();
    if (close > begin && (after.isEmpty() || isComment(after))) {
        // The span leaves the quotes out, so they survive a new value: in colori="pesca" the
        // quotes are at 7 and 13 and the span runs from 8 up to 13.
        span = { begin + 1, close };
        entry.value = textOf(text.sliced(span.begin, span.end - span.begin)).trimmed();
    } else {
        // Quotes not closed, or text after them: the whole rest of the line
        // is the value, which reads as none, and a new value replaces it.
        span.end = quoted ? text.size() : commentStart(text, begin);
        // Blanks before a comment stay out of the span: in "colori=pesca ; nota" it ends at 12,
        // and a new value keeps " ; nota" behind it.
        while (span.end > begin && isBlank(text[span.end - 1]))
            --span.end;
        if (!quoted)
            entry.value = textOf(text.sliced(begin, span.end - begin));
    }
    // An entry and its span share one index in the two lists, which setValue() relies on.
    m_entries.append(entry);
    m_spans.append(span);
}

void SettingsLines::setValue(const QString& key, const QByteArray& value)
{
    // The search runs backwards because the last line of a repeated key is the one that counts in
    // a reading.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        ValueSpan& span = m_spans[i];
        // The value goes in as given, so it must hold no line end, comment mark or quote that
        // would change how the line reads.
        m_lines[m_entries.at(i).line].text.replace(span.begin, span.end - span.begin, value);
        span.end = span.begin + value.size();
        m_entries[i].value = textOf(value);
        return;
    }
    if (!m_groupEnd) {
        const QByteArray groupLine = '[' + m_group.toUtf8() + ']';
        if (m_lines.isEmpty())
            m_lines.append({ groupLine, lineEnd() });
        else
            insertLine(m_lines.size() - 1, groupLine);
        m_groupEnd = m_lines.size() - 1;
    }
    const QByteArray keyText = key.toUtf8();
    insertLine(*m_groupEnd, keyText + '=' + value);
    m_groupEnd = *m_groupEnd + 1;
    // Added only after insertLine(), which would otherwise move the new entry's line a second
    // time.
    m_entries.append({ *m_groupEnd, key, textOf(value) });
    m_spans.append({ keyText.size() + 1, keyText.size() + 1 + value.size() });
}

void SettingsLines::insertLine(qsizetype after, const QByteArray& text)
{
    // A last line without an end gets one first, or the new text would run on from it.
    if (m_lines[after].end.isEmpty())
        m_lines[after].end = lineEnd();
    m_lines.insert(after + 1, { text, lineEnd() });
    for (Entry& entry : m_entries) {
        if (entry.line > after)
            ++entry.line;
    }
    for (Stray& stray : m_strays) {
        if (stray.line > after)
            ++stray.line;
    }
}

// The line end the file's first line has; a line feed for a file of one
// line without any.
QByteArray SettingsLines::lineEnd() const
{
    return m_lines.isEmpty() || m_lines.constFirst().end.isEmpty() ? QByteArray("\n")
                                                                   : m_lines.constFirst().end;
}

QByteArray SettingsLines::bytes() const
{
    QByteArray bytes = m_mark;
    for (const Line& line : m_lines)
        bytes += line.text + line.end;
    return bytes;
}
