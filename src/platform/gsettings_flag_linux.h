#pragma once

#include <QObject>
#include <QString>

#include <memory>

typedef struct _GSettings GSettings;

// One boolean key of a desktop's own settings, read through GIO's GSettings
// (whatever backend the desktop uses) and followed by its change signal,
// which Qt's event loop delivers: nothing is polled.
class GSettingsFlag : public QObject {
    Q_OBJECT
public:
    // Null where the schema or its key is not installed.
    static std::unique_ptr<GSettingsFlag> create(const char* schema, const char* key,
                                                 QObject* parent = nullptr);
    ~GSettingsFlag() override;

    bool value() const;

signals:
    void changed();

private:
    GSettingsFlag(GSettings* settings, const char* key, QObject* parent);
    static void onChanged(GSettings*, const char*, void* self);

    GSettings* settings_;
    QByteArray key_;
    unsigned long handler_ = 0;
};
