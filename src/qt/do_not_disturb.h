#pragma once

#include <QObject>

#include <memory>
#include <vector>

class DBusFlag;
class GSettingsFlag;

// The desktop's Do Not Disturb, from each desktop's own setting: the
// notification server's Inhibited property (KDE Plasma and others), GNOME's
// and Cinnamon's banners switched off, MATE's and XFCE's do-not-disturb.
// Each is followed by its own change signal.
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
