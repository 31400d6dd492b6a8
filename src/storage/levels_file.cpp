// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "state/program_state.h"
#include "storage/ascii_digits.h"
#include "storage/own_file.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Blanks before a field are skipped however many there are, and reading
// stops after the second field; only a file that holds more than this
// before its second field ends is not read to the end.
constexpr qint64 kReadLimit = 4 * 1024 * 1024;

QString levelsFileName(const QString& name) { return name + QStringLiteral(".dat"); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads the comma- or blank-separated fields of the file one after another:
// blanks (and line ends) before a field are skipped, a field ends at a blank,
// a comma or the end of its line, and a field in double quotes loses them.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    std::optional<QByteArray> next()
    {
        while (peek() && (isBlank(*peek()) || isLineEnd(*peek())))
            skip();
        if (!peek())
            return std::nullopt;

        QByteArray field;
        if (*peek() == '"') {
            skip();
            while (peek() && *peek() != '"' && !isLineEnd(*peek()))
                field.append(take());
            if (peek() == '"')
                skip();
            field = field.trimmed();
        } else {
            while (peek() && !isBlank(*peek()) && !isLineEnd(*peek()) && *peek() != ',')
                field.append(take());
        }
        // One comma after the field and its blanks belongs to the field.
        while (peek() && isBlank(*peek()))
            skip();
        if (peek() == ',')
            skip();
        return field;
    }

private:
    // The next byte, none at the end of the file or past the read limit.
    std::optional<char> peek() const
    {
        if (m_read >= std::min(m_bytes.size(), kReadLimit))
            return std::nullopt;
        return m_bytes[m_read];
    }
    char take() { return m_bytes[m_read++]; }
    void skip() { take(); }

    QByteArrayView m_bytes;
    qint64 m_read = 0;
};

std::optional<qint16> readInteger(FieldReader& fields)
{
    const std::optional<QByteArray> field = fields.next();
    if (!field)
        return std::nullopt;
    // Digits after an optional sign, nothing else.
    const bool hasSign = field->startsWith('+') || field->startsWith('-');
    if (!isAsciiDigits(QByteArrayView(*field).sliced(hasSign ? 1 : 0)))
        return std::nullopt;
    bool fits = false;
    const short value = field->toShort(&fits);
    if (!fits)
        return std::nullopt;
    return qint16(value);
}

// An Integer as the program prints it: a blank where the sign would stand
// (or the minus sign), the digits, one blank after.
QByteArray printForm(qint16 value)
{
    const QByteArray digits = QByteArray::number(qAbs(int(value)));
    return (value < 0 ? "-" : " ") + digits + ' ';
}

using Levels = std::pair<qint16, qint16>;

// The level and the digit count the bytes hold, none when they hold no two.
std::optional<Levels> levelsIn(QByteArrayView bytes)
{
    FieldReader fields(bytes);
    const std::optional<qint16> level = readInteger(fields);
    const std::optional<qint16> digitCount = readInteger(fields);
    if (!level || !digitCount)
        return std::nullopt;
    return std::pair { *level, *digitCount };
}

QByteArray levelsText(const Levels& levels)
{
    return printForm(levels.first) + printForm(levels.second) + "\r\n";
}

// The file's levels, none when it cannot be read.
std::optional<Levels> readLevels(const QString& name)
{
    QFile file;
    if (!openOwnFile(file, name, QIODevice::ReadOnly))
        return std::nullopt;
    return levelsIn(file.read(kReadLimit));
}

} // namespace

bool LeggiLivelli(ProgramState& s, const QString& fileName)
{
    const QString name = levelsFileName(fileName);
    removeStaleTemporaries(name);
    std::optional<Levels> levels = readLevels(name);
    // An unreadable file is written with 1 and 1, unless another copy has
    // just written one that reads.
    if (!levels) {
        changeOwnFile(name, kReadLimit, [&levels](const std::optional<QByteArray>& current) {
            levels = current ? levelsIn(*current) : std::nullopt;
            return levels ? std::nullopt : std::optional(levelsText({ 1, 1 }));
        });
    }
    std::tie(s.intLivello, s.intCifre) = levels.value_or(Levels { 1, 1 });
    return levels.has_value();
}

// The other value stays as the file holds it: another copy may have
// changed it. An unreadable file takes both values of this one.
bool SalvaLivelli(const ProgramState& s, LevelsChoice changed)
{
    return changeOwnFile(levelsFileName(s.strNomeEseguibile), kReadLimit,
        [&s, changed](const std::optional<QByteArray>& current) {
            const std::optional<Levels> inFile = current ? levelsIn(*current) : std::nullopt;
            Levels levels { s.intLivello, s.intCifre };
            if (inFile && changed == LevelsChoice::UnitSystem)
                levels.second = inFile->second;
            if (inFile && changed == LevelsChoice::Digits)
                levels.first = inFile->first;
            return std::optional(levelsText(levels));
        });
}
