// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A fresh, empty working folder for one test, left again when it goes.
class WorkingFolder {
public:
    WorkingFolder()
        : m_previous(QDir::currentPath())
        , m_entered(m_folder.isValid() && QDir::setCurrent(m_folder.path()))
    {
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool isValid() const { return m_entered; }
    QString path() const { return m_folder.path(); }

    // Makes the new subfolder `name` the working folder, with a way through
    // this one (root's alone) for the user nobody, whom a test drops to.
    bool enterSubfolderForNobody(const QString& name) const
    {
        return QFile::setPermissions(path(),
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                       | QFileDevice::ExeGroup | QFileDevice::ExeOther)
            && QDir().mkdir(name) && QDir::setCurrent(name);
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    bool m_entered;
};

inline void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of the folder, hidden ones too, by name.
inline QStringList folderContent(const QString& folder = QStringLiteral("."))
{
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}
