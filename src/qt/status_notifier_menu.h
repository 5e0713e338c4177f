#pragma once

#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

class QMenu;

// Shows the tray icon's menu to StatusNotifier hosts (com.canonical.dbusmenu)
// in place of Qt's own export of it, which turns the first '&' of a caption
// into the mnemonic mark: "Settings && About" would read "Settings _& About".
// No caption gets through Qt's export as "Settings & About" (its first '&'
// always becomes '_', through Qt 6), and no action property names the label
// it sends; hence this server. It takes over /MenuBar on the connections Qt
// opens for its items, found by their names ("org.kde.StatusNotifierItem-
// <pid>-<n>"): the tray test (tests/e2e/test_tray.py) fails, naming this
// file, when a Qt update renames them. The QMenu itself, shown on an XEmbed
// tray, is left as it is.
class StatusNotifierMenu : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit StatusNotifierMenu(QMenu* menu, QObject* parent = nullptr);
    ~StatusNotifierMenu() override;

    // Takes over the menu's object path from Qt's StatusNotifierItems of this
    // process, on the connections Qt opened for them; call it after the
    // QSystemTrayIcon is shown. False when there is none (an XEmbed tray).
    bool install();

    // A Qt caption ("&&" a literal '&', "&x" the mnemonic x) in dbusmenu's
    // escaping ('_' marks the mnemonic, "__" is a literal '_').
    static QString label(const QString& caption);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QVariantMap properties(int id) const;
    void layoutChanged();

    QMenu* menu_;
    QStringList connections_;
    uint revision_ = 1;
};
