// Before Qt's headers, whose "signals" keyword GIO's use as a name.
#include <gio/gio.h>

#include "gsettings_flag.h"

std::unique_ptr<GSettingsFlag> GSettingsFlag::create(const char* schema, const char* key,
                                                     QObject* parent) {
    // Made only where the desktop's schema is: GSettings aborts the program
    // on a schema it does not know.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* found = g_settings_schema_source_lookup(source, schema, TRUE);
    if (!found)
        return nullptr;
    bool usable = false;
    if (g_settings_schema_has_key(found, key)) {
        GSettingsSchemaKey* entry = g_settings_schema_get_key(found, key);
        usable = g_variant_type_equal(g_settings_schema_key_get_value_type(entry),
                                      G_VARIANT_TYPE_BOOLEAN);
        g_settings_schema_key_unref(entry);
    }
    std::unique_ptr<GSettingsFlag> flag;
    if (usable)
        flag.reset(new GSettingsFlag(g_settings_new_full(found, nullptr, nullptr), key, parent));
    g_settings_schema_unref(found);
    return flag;
}

GSettingsFlag::GSettingsFlag(GSettings* settings, const char* key, QObject* parent)
    : QObject(parent), settings_(settings), key_(key) {
    // Only a key that was read is followed.
    g_settings_get_boolean(settings_, key);
    const QByteArray signal = "changed::" + key_;
    handler_ = g_signal_connect(settings_, signal.constData(),
                                G_CALLBACK(&GSettingsFlag::onChanged), this);
}

GSettingsFlag::~GSettingsFlag() {
    g_signal_handler_disconnect(settings_, handler_);
    g_object_unref(settings_);
}

bool GSettingsFlag::value() const {
    return g_settings_get_boolean(settings_, key_.constData());
}

void GSettingsFlag::onChanged(GSettings*, const char*, void* self) {
    emit static_cast<GSettingsFlag*>(self)->changed();
}
