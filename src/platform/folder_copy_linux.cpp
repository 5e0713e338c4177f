#include "folder_copy_linux.h"

#include "folder_copy_key.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

// An answer takes milliseconds; a copy that takes longer is hung.
constexpr int kAnswerTimeoutMs = 2000;

// On Wayland the launcher gives the new start a token to raise a window
// with: the running copy raises its settings with it.
QVariantMap activationData() {
    QVariantMap data;
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), token);
    return data;
}

} // namespace

FolderCopy::FolderCopy(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus), serviceName_(serviceNameHere()) {}

FolderCopy::~FolderCopy() {
    if (!owned_)
        return;
    bus_.unregisterObject(objectPath());
    bus_.unregisterService(serviceName_);
}

QString FolderCopy::serviceNameHere() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const auto key = elnuv::folderCopyKey(std::to_string(getuid()), folder);
    // A bus name's part may not begin with a digit.
    return QStringLiteral("org.example.ElNuvareth.Folder.f") + QString::fromStdString(key.text());
}

QString FolderCopy::objectPath() {
    return QStringLiteral("/org/example/ElNuvareth");
}

FolderCopy::Start FolderCopy::start() {
    if (!bus_.isConnected() || !bus_.interface())
        return Start::Run;
    // Taking the name decides between two starts at once; the loser asks the
    // winner. When the owner ends just between the two, the name is free.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (claim())
            return Start::Run;
        if (handOver())
            return Start::HandedOver;
        if (bus_.interface()->isServiceRegistered(serviceName_))
            return Start::Run; // it hangs: run beside it
    }
    return Start::Run;
}

bool FolderCopy::claim() {
    if (!bus_.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots))
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(serviceName_, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    owned_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owned_)
        bus_.unregisterObject(objectPath());
    return owned_;
}

bool FolderCopy::handOver() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName_, objectPath(), QStringLiteral("org.freedesktop.Application"),
        QStringLiteral("Activate"));
    call << activationData();
    call.setAutoStartService(false);
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kAnswerTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void FolderCopy::Activate(const QVariantMap& platformData) {
    // Qt raises the next window it activates on Wayland with this token.
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    emit settingsWanted();
}
