// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The folders the program looks for its modules in: "modules" beside the
// binary (in the build tree, and in lib/componi where the program is
// installed), then lib/componi/modules of the prefix it was built for.
QStringList programModuleFolders();

// Opens the module file of that name from the first folder holding it, as
// a Qt plugin, and returns its root object; null, with the reason in
// `error`, when no folder holds it or it cannot be loaded. A loaded module
// stays loaded for the rest of the run.
QObject* openServiceModule(const QString& fileName, const QStringList& folders, QString& error);

// The same, for a module that must give `Interface`.
template <typename Interface>
Interface* openServiceModule(const QString& fileName, const QStringList& folders, QString& error)
{
    QObject* root = openServiceModule(fileName, folders, error);
    auto* module = qobject_cast<Interface*>(root);
    if (root && !module)
        error = QStringLiteral("%1 is not the module the program expects").arg(fileName);
    return module;
}

// A service made by a module, opened at the first call of get(): null for
// the rest of the run when the module cannot be opened, which is logged
// once.
template <typename Service, typename Module> class ServiceFromModule {
public:
    using Create = std::unique_ptr<Service> (Module::*)();

    ServiceFromModule(QString fileName, QStringList folders, Create create)
        : m_fileName(std::move(fileName))
        , m_folders(std::move(folders))
        , m_create(create)
    {
    }

    Service* get()
    {
        if (!m_opened) {
            m_opened = true;
            if (Module* module = openServiceModule<Module>(m_fileName, m_folders, m_error))
                m_service = (module->*m_create)();
            if (!m_service)
                qWarning("componi: %s", qUtf8Printable(m_error));
        }
        return m_service.get();
    }

    // Why get() gives null.
    QString error() const { return m_error; }

private:
    QString m_fileName;
    QStringList m_folders;
    Create m_create;
    bool m_opened = false;
    QString m_error;
    std::unique_ptr<Service> m_service;
};
