// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "state/program_state.h"
#include "storage/ascii_digits.h"
#include "storage/own_file.h"

#include <QFile>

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
    explicit FieldReader(QIODevice& device)
        : m_device(device)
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
    std::optional<char> peek()
    {
        char c = 0;
        if (m_read >= kReadLimit || m_device.peek(&c, 1) != 1)
            return std::nullopt;
        return c;
    }
    char take()
    {
        char c = 0;
        m_device.getChar(&c);
        ++m_read;
        return c;
    }
    void skip() { take(); }

    QIODevice& m_device;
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

// The level and the digit count the file holds, none when it cannot be read.
std::optional<std::pair<qint16, qint16>> readLevels(const QString& name)
{
    QFile file;
    if (!openOwnFile(file, name, QIODevice::ReadOnly))
        return std::nullopt;
    FieldReader fields(file);
    const std::optional<qint16> level = readInteger(fields);
    const std::optional<qint16> digitCount = readInteger(fields);
    if (!level || !digitCount)
        return std::nullopt;
    return std::pair { *level, *digitCount };
}

} // namespace

bool LeggiLivelli(ProgramState& s, const QString& fileName)
{
    if (const auto levels = readLevels(levelsFileName(fileName))) {
        std::tie(s.intLivello, s.intCifre) = *levels;
        return true;
    }
    s.intLivello = 1;
    s.intCifre = 1;
    SalvaLivelli(s);
    return false;
}

bool SalvaLivelli(const ProgramState& s)
{
    return replaceOwnFile(
        levelsFileName(s.strNomeEseguibile), printForm(s.intLivello) + printForm(s.intCifre) + "\r\n");
}
