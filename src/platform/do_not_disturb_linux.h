#pragma once

#include <QObject>

#include <memory>
#include <vector>

class DBusFlag;
class GSettingsFlag;

// The desktop's Do Not Disturb, from each desktop's own setting: the
// notification server's Inhibited property (KDE Plasma and others), XFCE's
// do-not-disturb in xfconf, and on GNOME, Cinnamon and MATE (as
// XDG_CURRENT_DESKTOP names the desktop) their GSettings keys. Each is
// followed by its own change signal.
class DoNotDisturbWatcher : public QObject {
    Q_OBJECT
public:
    explicit DoNotDisturbWatcher(QObject* parent = nullptr);
    ~DoNotDisturbWatcher() override;

    bool on() const;

signals:
    void changed();

private:
    struct Setting {
        std::unique_ptr<GSettingsFlag> flag;
        bool quietWhen; // the key's value that means Do Not Disturb
    };
    std::vector<DBusFlag*> services_;
    std::vector<Setting> settings_;
};
