// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "state/program_state.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// What a name holds, looked at without following a symbolic link.
enum class Place { Free, RegularFile, Other };

Place placeOf(const QByteArray& path)
{
    struct stat status { };
    if (lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Place::Free : Place::Other;
    return S_ISREG(status.st_mode) ? Place::RegularFile : Place::Other;
}

// Opens the name only when it holds a regular file of its own. A symbolic
// link is not followed, and a FIFO, a device, a socket or a folder is never
// opened: opening a FIFO would wait for its other end.
bool openRegularFile(QFile& file, const QString& name, QIODevice::OpenMode mode)
{
    const QByteArray path = QFile::encodeName(name);
    if (placeOf(path) != Place::RegularFile)
        return false;
    const int access = mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY : O_RDONLY;
    const int descriptor = ::open(path.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The name may have changed between the look and the opening.
    struct stat status { };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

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
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const std::optional<QByteArray> field = fields.next();
    if (!field || !wholeNumber.match(QLatin1StringView(*field)).hasMatch())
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

// Where no new file can be made beside the levels file (a teacher's prepared
// folder, a shared classroom drive) but the file itself may be written: the
// line goes over the start of the old content, which is then cut to its
// length, so the file is never emptied first.
bool writeInPlace(const QString& name, const QByteArray& line)
{
    QFile file;
    return openRegularFile(file, name, QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(line) == line.size() && file.resize(line.size());
}

// The level and the digit count the file holds, none when it cannot be read.
std::optional<std::pair<qint16, qint16>> readLevels(const QString& name)
{
    QFile file;
    if (!openRegularFile(file, name, QIODevice::ReadOnly))
        return std::nullopt;
    FieldReader fields(file);
    const std::optional<qint16> level = readInteger(fields);
    const std::optional<qint16> digitCount = readInteger(fields);
    if (!level || !digitCount)
        return std::nullopt;
    return std::pair { *level, *digitCount };
}

} // namespace

bool LeggiLivelli(ProgramState& s, const QString& strNomeFile)
{
    if (const auto levels = readLevels(levelsFileName(strNomeFile))) {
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
    const QString name = levelsFileName(s.strNomeEseguibile);
    if (placeOf(QFile::encodeName(name)) == Place::Other)
        return false;
    const QByteArray line = printForm(s.intLivello) + printForm(s.intCifre) + "\r\n";
    // The new content replaces the file only once it is completely written,
    // so a full disk or a crash leaves the previous file as it was. Unbuffered,
    // because Qt 6.4 flushes a buffered QSaveFile at commit() without checking
    // the result: on a full disk it would replace the file with an empty one.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeInPlace(name, line);
    return file.write(line) == line.size() && file.commit();
}
