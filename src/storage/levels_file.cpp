#include "storage/levels_file.h"

#include "state/program_state.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace {

// The two values and their blanks take a few bytes; a longer file is never
// read whole, whatever it holds.
constexpr qint64 kReadLimit = 4096;

QString levelsFileName(const QString& name) { return name + QStringLiteral(".dat"); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads the comma- or blank-separated fields of the file one after another:
// blanks (and line ends) before a field are skipped, a field ends at a blank,
// a comma or the end of its line, and a field in double quotes loses them.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView text)
        : m_text(text)
    {
    }

    std::optional<QByteArray> next()
    {
        while (m_at < m_text.size() && (isBlank(m_text[m_at]) || isLineEnd(m_text[m_at])))
            ++m_at;
        if (m_at >= m_text.size())
            return std::nullopt;

        QByteArray field;
        if (m_text[m_at] == '"') {
            ++m_at;
            while (m_at < m_text.size() && m_text[m_at] != '"' && !isLineEnd(m_text[m_at]))
                field.append(m_text[m_at++]);
            if (m_at < m_text.size() && m_text[m_at] == '"')
                ++m_at;
            field = field.trimmed();
        } else {
            while (m_at < m_text.size() && !isBlank(m_text[m_at]) && !isLineEnd(m_text[m_at])
                && m_text[m_at] != ',')
                field.append(m_text[m_at++]);
        }
        // One comma after the field and its blanks belongs to the field.
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == ',')
            ++m_at;
        return field;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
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

} // namespace

bool LeggiLivelli(ProgramState& s, const QString& strNomeFile)
{
    QFile file(levelsFileName(strNomeFile));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(kReadLimit);
        FieldReader fields(text);
        const std::optional<qint16> livello = readInteger(fields);
        const std::optional<qint16> cifre = readInteger(fields);
        if (livello && cifre) {
            s.intLivello = *livello;
            s.intCifre = *cifre;
            return true;
        }
    }
    s.intLivello = 1;
    s.intCifre = 1;
    SalvaLivelli(s);
    return false;
}

bool SalvaLivelli(const ProgramState& s)
{
    // The new content replaces the file only once it is completely written,
    // so a full disk or a crash leaves the previous file as it was. Unbuffered,
    // because Qt 6.4 flushes a buffered QSaveFile at commit() without checking
    // the result: on a full disk it would replace the file with an empty one.
    QSaveFile file(levelsFileName(s.strNomeEseguibile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray line = printForm(s.intLivello) + printForm(s.intCifre) + "\r\n";
    if (file.write(line) != line.size())
        return false;
    return file.commit();
}
