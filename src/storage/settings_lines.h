// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The text of a settings file as a teacher may write it by hand, read line
// by line, and changed one value at a time with every other byte kept: the
// comments, the blank lines, the keys of other programs or later versions,
// the line ends and the text of another encoding.
//
//   ; a comment line, or one starting with #
//   [Group]
//   key = value ; a comment after a value
//   other = "a value in quotes"
//
// Group names and keys are matched without regard to case; blanks around a
// key or a value do not count. A line is read as UTF-8, or as Latin-1 where
// it is not UTF-8. Lines of other groups are passed over.
class SettingsLines {
public:
    // A key line of the group.
    struct Entry {
        qsizetype line; // from 0
        QString key;
        // None where the value's quotes are not closed, or text follows
        // them.
        std::optional<QString> value;
    };
    // A line that counts for nothing: in the group, a line that is no
    // key=value; before any group, any key line.
    struct Stray {
        qsizetype line;
        QString text;
        // The key, for a key line before any group.
        std::optional<QString> keyBeforeGroup;
    };

    SettingsLines(const QByteArray& bytes, const QString& group);

    const QList<Entry>& entries() const { return m_entries; }
    const QList<Stray>& strays() const { return m_strays; }

    // Gives the key's last line in the group the value, in place of the old
    // one (inside its quotes, before its comment); a key the group lacks
    // gets a line of its own after the group's last line of text, and a
    // file without the group gets the group at its end.
    void setValue(const QString& key, const QByteArray& value);

    QByteArray bytes() const;

private:
    struct Line {
        QByteArray text; // without its line end
        QByteArray end;
    };
    // Where a key line's value lies in its text.
    struct ValueSpan {
        qsizetype begin;
        qsizetype end;
    };

    void read();
    void readKeyLine(qsizetype index, qsizetype equals, const QString& key);
    void insertLine(qsizetype after, const QByteArray& text);
    QByteArray lineEnd() const;

    QString m_group;
    // A byte order mark the file starts with, kept before the first line.
    QByteArray m_mark;
    QList<Line> m_lines;
    QList<Entry> m_entries;
    QList<ValueSpan> m_spans; // one for each entry
    QList<Stray> m_strays;
    // The group's last line of text, none where the file has no such group.
    std::optional<qsizetype> m_groupEnd;
};
