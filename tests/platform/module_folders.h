// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A folder standing in for the program's, holding under the module's file
// name what a broken installation might leave there.
struct ModuleFolder {
    enum class Content { Nothing, EmptyFile, NotALibrary, OtherModule };

    QTemporaryDir dir;

    // False when the folder could not be made.
    bool make(Content content, const QString& fileName, const QString& otherModuleFile)
    {
        if (!dir.isValid())
            return false;
        const QString path = QDir(dir.path()).filePath(fileName);
        switch (content) {
        case Content::Nothing:
            return true;
        case Content::EmptyFile:
            return QFile(path).open(QIODevice::WriteOnly);
        case Content::NotALibrary: {
            QFile file(path);
            // The start of an ELF file, and no more.
            return file.open(QIODevice::WriteOnly) && file.write("\177ELF but nothing more") > 0;
        }
        case Content::OtherModule:
            return QFile::copy(QDir(QStringLiteral(COMPONI_MODULE_DIR)).filePath(otherModuleFile), path);
        }
        return false;
    }
};

// The rows every loader test runs: the module missing or unloadable.
inline void addBrokenModuleRows()
{
    QTest::addColumn<ModuleFolder::Content>("content");
    QTest::newRow("no module file") << ModuleFolder::Content::Nothing;
    QTest::newRow("empty module file") << ModuleFolder::Content::EmptyFile;
    QTest::newRow("module file that is no library") << ModuleFolder::Content::NotALibrary;
    QTest::newRow("module of the other service") << ModuleFolder::Content::OtherModule;
}
