#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// One running copy per folder and user (folder_copy_key.h), on the session
// bus: the copy owns a bus name made from its folder, and a later start in
// that folder asks it to open its settings (org.freedesktop.Application's
// Activate) and ends. The bus hands a name back the moment its owner's
// connection goes, so a crashed copy leaves nothing behind; one that hangs is
// given about 2 s to answer, and then the new start runs beside it.
class FolderCopy : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    enum class Start { Run, HandedOver };

    explicit FolderCopy(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                        QObject* parent = nullptr);
    ~FolderCopy() override;

    // In the current folder: takes the folder's name on the bus, or hands
    // over to the copy that has it. Run also when there is no bus to ask.
    Start start();

public slots:
    // A later start's request, as org.freedesktop.Application has it.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

signals:
    // A later start in this folder asks for the settings window.
    void settingsWanted();

private:
    // The bus name of the current folder's copy.
    static QString serviceNameHere();
    static QString objectPath();
    bool claim();
    bool handOver();

    QDBusConnection bus_;
    const QString serviceName_;
    bool owned_ = false;
};
