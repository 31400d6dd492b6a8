// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/service_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

// Builds the search list that openServiceModule walks in order, so a module beside the binary wins
// over the installed one.
QStringList programModuleFolders()
{
    QStringList folders { QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules")) };
    const QString installed = QStringLiteral(COMPONI_INSTALLED_MODULE_DIR);
    // QDir compares folders, not text, so two spellings of one folder are listed once.
    if (QDir(installed) != QDir(folders.first()))
        folders.append(installed);
    return folders;
}

QObject* openServiceModule(const QString& fileName, const QStringList& folders, QString& error)
{
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), fileName);
        if (!file.exists())
            continue;
        QPluginLoader loader(file.absoluteFilePath());
        if (QObject* root = loader.instance())
            return root;
        // A file that exists but fails to load ends the search: later folders are not tried.
        error = loader.errorString();
        return nullptr;
    }
    error = QStringLiteral("%1 is in none of %2").arg(fileName, folders.join(QStringLiteral(", ")));
    return nullptr;
}
